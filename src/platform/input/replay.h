#pragma once
// Recording and replaying a run's inputs. What the devices said (keys, mouse motion, pointers,
// pad axes, tilt) is noted where it enters the input state, and the pointer presses of a bot
// where they enter the UI, each with its frame, its place in the frame and the frame's real
// time; a replay feeds them back at the same places, so the run repeats frame for frame from
// the same store. The file is text: a header with the scene and the seeds, then one line per
// frame and per event, floats written exactly (hexadecimal).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/subsystem.h"

namespace input::replay {

// Where in step 1 an event entered: while the devices were read, or later (a bot, a window's
// focus loss). The UI's own feed from the devices is neither: it follows from the first.
enum class Phase { Devices, Feed, Late };

struct Event {
  enum class Kind { Key, Motion, Accel, PadAxis, Pointer, UiDown, UiMove, UiUp, UiCancel };
  Kind kind;
  Phase phase;
  int code = 0;  // key, pad axis or pointer id
  bool down = false;
  glm::vec3 v{0.f};
};

struct Frame {
  double realSeconds = 0.0;
  std::vector<Event> events;
};

struct Recording {
  std::string scene;                           // the --scene it started in ("" for none)
  std::map<std::string, std::uint64_t> seeds;  // e.g. "ads"
  std::vector<Frame> frames;

  bool save(const std::filesystem::path& file, std::string* error) const;
  static bool load(const std::filesystem::path& file, Recording* out, std::string* error);
};

// The phase that notes are taken in; the input system and the UI's feed set it.
void setPhase(Phase p);
Phase phase();

// Recording: every note from startRecording on lands in the recording's current frame.
void startRecording(Recording* into);  // null stops
bool recording();
// In the current phase; ignored unless recording, and in the UI's feed or while replaying.
void note(Event e);

// Recorder: begins a frame of the recording at the start of each engine frame. Register it
// before every other subsystem.
class Recorder : public engine::Subsystem {
 public:
  void beforeFrame(engine::Engine& engine) override;
};

// Replaying: the input system applies the frame's Devices events in place of the devices, and
// the Replayer (registered after every other subsystem of step 1) applies the Late ones. The run
// asks for its quit after the last recorded frame.
class Replayer : public engine::Subsystem {
 public:
  explicit Replayer(const Recording& r);  // replays from the next frame on
  ~Replayer() override;
  void beforeFrame(engine::Engine& engine) override;
  void endOfFrame(engine::Engine& engine) override;
  double nextRealSeconds() const;  // what the next frame passes (1/60 past the end)

 private:
  const Recording& recording_;
  std::size_t frame_ = 0;  // the frame being played
};

const Frame* replayingFrame();  // the frame the replayer is on, if one is replaying
void applyDevices();            // the input system's part of replayingFrame()

// The UI applies the pointer presses (it stands above this layer).
using UiApply = void (*)(const Event& e);
void setUiApply(UiApply apply);

}  // namespace input::replay
