#include "app/scene_names.h"
