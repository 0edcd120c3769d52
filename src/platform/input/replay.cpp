/*
 * Records the input of a run frame by frame, stores it as text and plays it back through the same
 * setters that took it in. While recording, Recorder opens a frame and note appends events to it.
 * While replaying, Replayer points the shared state at one recorded frame at a time; applyDevices
 * plays that frame's Devices events and Replayer::beforeFrame its Late ones.
 */
#include "platform/input/replay.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace input::replay {
namespace {

constexpr const char* kMagic = "coachline-replay 1";
constexpr double kFrame = 1.0 / 60.0;

// The pointers own nothing. A recording must outlive its use here, and its list of frames must not
// change while one of them is being replayed.
struct State {
  Phase phase = Phase::Late;
  Recording* recording = nullptr;
  const Frame* replaying = nullptr;
  UiApply uiApply = nullptr;
};
State& state() {
  static State s;
  return s;
}

struct KindName {
  Event::Kind kind;
  const char* name;
};
constexpr KindName kKinds[] = {
    {Event::Kind::Key, "key"},           {Event::Kind::Motion, "motion"},
    {Event::Kind::Accel, "accel"},       {Event::Kind::PadAxis, "pad"},
    {Event::Kind::Pointer, "pointer"},   {Event::Kind::UiDown, "ui-down"},
    {Event::Kind::UiMove, "ui-move"},    {Event::Kind::UiUp, "ui-up"},
    {Event::Kind::UiCancel, "ui-cancel"}};

// Hexadecimal output loses no bits. A float widened to double is exact too, so 0.1f comes back
// from the file as the same float, where a short decimal could drift.
std::string hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

bool parseDouble(const std::string& word, double* out) {
  // On an empty word strtod stops at the terminator at once, which would pass the test below as a
  // complete number.
  if (word.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(word.c_str(), &end);
  // The whole word must be used up: "1.5x" is refused.
  return end && *end == '\0';
}

void apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Key:
      setKey(Key(e.code), e.down);
      return;
    case Event::Kind::Motion:
      addMouseMotion(e.v.x, e.v.y);
      return;
    case Event::Kind::Accel:
      setAcceleration(e.v);
      return;
    case Event::Kind::PadAxis: {
      // The order must match kPadAxes in input_state.cpp, because setPadAxis records the index
      // into that table as the event's code.
      static constexpr std::string_view kAxes[] = {"Pad X", "Pad Y", "Pad Left Trigger",
                                                   "Pad Right Trigger"};
      if (e.code >= 0 && e.code < int(std::size(kAxes))) setPadAxis(kAxes[e.code], e.v.x);
      return;
    }
    case Event::Kind::Pointer:
      setPointer(e.code, {e.v.x, e.v.y}, e.down);
      return;
    // The remaining kinds are the UI's pointer presses; they are dropped when no handler is set.
    default:
      if (state().uiApply) state().uiApply(e);
      return;
  }
}

}  // namespace

void setPhase(Phase p) {
  state().phase = p;
}
Phase phase() {
  return state().phase;
}

void startRecording(Recording* into) {
  state().recording = into;
}
bool recording() {
  return state().recording != nullptr;
}

void note(Event e) {
  State& s = state();
  // Replayed events pass through the setters and arrive here again, so nothing is noted during a
  // replay. Before the Recorder has opened a first frame there is no frame to append to.
  if (!s.recording || s.replaying || s.recording->frames.empty() || s.phase == Phase::Feed) return;
  // Overwrites whatever phase the caller gave, which is why the setters pass an empty one.
  e.phase = s.phase;
  s.recording->frames.back().events.push_back(e);
}

void Recorder::beforeFrame(engine::Engine& engine) {
  if (Recording* r = state().recording)
    r->frames.push_back(Frame{engine.clock().unscaledSeconds, {}});
}

void Replayer::beforeFrame(engine::Engine&) {
  // The input system has applied this frame's device events already; the bot's come now.
  if (const Frame* f = state().replaying)
    for (const Event& e : f->events)
      if (e.phase == Phase::Late) apply(e);
}

void Replayer::endOfFrame(engine::Engine& engine) {
  // With three recorded frames the index goes to 1, 2 and then 3; the third call finds no frame
  // left, ends the replay and asks for the quit. An empty recording quits after its first frame.
  ++frame_;
  if (frame_ >= recording_.frames.size()) {
    state().replaying = nullptr;
    engine.requestQuit(0);
    return;
  }
  state().replaying = &recording_.frames[frame_];
}

// Keeps a reference, so the recording must outlive the Replayer. The first frame is set at once,
// ready for applyDevices before any endOfFrame has run.
Replayer::Replayer(const Recording& r) : recording_(r) {
  state().replaying = r.frames.empty() ? nullptr : &r.frames[0];
}

Replayer::~Replayer() {
  state().replaying = nullptr;
}

double Replayer::nextRealSeconds() const {
  return frame_ < recording_.frames.size() ? recording_.frames[frame_].realSeconds : kFrame;
}

const Frame* replayingFrame() {
  return state().replaying;
}

void applyDevices() {
  if (const Frame* f = state().replaying)
    for (const Event& e : f->events)
      if (e.phase == Phase::Devices) apply(e);
}

void setUiApply(UiApply apply) {
  state().uiApply = apply;
}

bool Recording::save(const std::filesystem::path& file, std::string* error) const {
  std::ofstream out(file, std::ios::trunc);
  if (!out) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  out << kMagic << '\n';
  // "-" stands for no scene, and load turns it back into an empty string. Scene and seed names
  // have to be single words, as load reads them up to the next space.
  out << "scene " << (scene.empty() ? "-" : scene) << '\n';
  for (const auto& [name, value] : seeds) out << "seed " << name << ' ' << value << '\n';
  for (const Frame& f : frames) {
    out << "frame " << hex(f.realSeconds) << '\n';
    for (const Event& e : f.events) {
      const char* kind = "?";
      for (const KindName& k : kKinds)
        if (k.kind == e.kind) kind = k.name;
      out << (e.phase == Phase::Devices ? "D " : "L ") << kind << ' ' << e.code << ' '
          << (e.down ? 1 : 0) << ' ' << hex(e.v.x) << ' ' << hex(e.v.y) << ' ' << hex(e.v.z)
          << '\n';
    }
  }
  // Flushing first brings out write errors, such as a full disk, that buffered output would hide
  // from the test below.
  out.flush();
  if (!out) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool Recording::load(const std::filesystem::path& file, Recording* out, std::string* error) {
  std::ifstream in(file);
  auto fail = [&](int line, const std::string& why) {
    if (error) *error = file.string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " + why;
    return false;
  };
  if (!in) return fail(0, "cannot read it");
  Recording r;
  std::string text;
  int lineNo = 0;
  if (!std::getline(in, text) || text != kMagic) return fail(1, "not a replay file");
  ++lineNo;
  while (std::getline(in, text)) {
    ++lineNo;
    if (text.empty()) continue;
    std::istringstream words(text);
    std::string head;
    words >> head;
    if (head == "scene") {
      words >> r.scene;
      if (r.scene == "-") r.scene.clear();
    } else if (head == "seed") {
      std::string name;
      std::uint64_t value = 0;
      if (!(words >> name >> value)) return fail(lineNo, "a seed needs a name and a number");
      r.seeds[name] = value;
    } else if (head == "frame") {
      std::string w;
      double seconds = 0.0;
      // The negated comparison refuses NaN, which strtod accepts as a number, as well as negative
      // times.
      if (!(words >> w) || !parseDouble(w, &seconds) || !(seconds >= 0.0))
        return fail(lineNo, "a frame needs its real time");
      r.frames.push_back(Frame{seconds, {}});
    } else if (head == "D" || head == "L") {
      if (r.frames.empty()) return fail(lineNo, "an event before the first frame");
      std::string kind, x, y, z;
      int down = 0;
      Event e{Event::Kind::Key, head == "D" ? Phase::Devices : Phase::Late};
      if (!(words >> kind >> e.code >> down >> x >> y >> z))
        return fail(lineNo, "an event needs a kind, a code, a state and three numbers");
      bool known = false;
      for (const KindName& k : kKinds)
        if (kind == k.name) {
          e.kind = k.kind;
          known = true;
        }
      double vx = 0, vy = 0, vz = 0;
      if (!known) return fail(lineNo, "no event kind \"" + kind + "\"");
      // The numbers are read as words and parsed by strtod, since stream extraction cannot be
      // relied on for hexadecimal floats.
      if (!parseDouble(x, &vx) || !parseDouble(y, &vy) || !parseDouble(z, &vz))
        return fail(lineNo, "an event's numbers are not numbers");
      // Key codes are positions in enum Key, so a number outside it fails the load. Pad axis codes
      // are checked in apply, and pointer ids in setPointer.
      if (e.kind == Event::Kind::Key && (e.code < 0 || e.code >= int(Key::Count)))
        return fail(lineNo, "no key number " + std::to_string(e.code));
      e.down = down != 0;
      e.v = glm::vec3(float(vx), float(vy), float(vz));
      r.frames.back().events.push_back(e);
    } else {
      return fail(lineNo, "unknown line \"" + head + "\"");
    }
  }
  *out = std::move(r);
  return true;
}

}  // namespace input::replay
