#pragma once
// The advertising SDK stand-in in one include: a simulated ad network with no real traffic.
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/event.h"
#include "platform/ads_sdk/interstitial.h"
#include "platform/ads_sdk/mobile_ads.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/ads_sdk/rewarded_ad.h"
#include "platform/ads_sdk/simulation.h"
