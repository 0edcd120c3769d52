/*
 * Changes the engine's scene by one of three routes that all end in activate. load notes a name
 * and applyRequested carries it out later; loadNow reads, builds and activates in one blocking
 * call; loadInBackground starts a parse, and repeated calls of advanceLoads then build the objects
 * in slices and activate them. The parse writes only to its own SceneLoad and publishes the result
 * through parsed_. A scene that fails to load is logged and leaves the current one in place.
 */
#include "platform/engine/scene_manager.h"

#include <cassert>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/engine/file_layer.h"
#include "platform/engine/json_limits.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_build.h"
#include "platform/engine/scene_file.h"

namespace engine {

namespace {
// Building is spread over at least this many frames and at most this much time per frame, so a
// background load never stalls the screen it replaces.
constexpr std::size_t kMinBuildSlices = 4;
constexpr auto kBuildBudget = std::chrono::milliseconds(4);
// The clock is read once per this many objects, so a frame can overrun its budget by the time one
// such batch takes.
constexpr std::size_t kObjectsPerCheck = 16;
#ifdef __EMSCRIPTEN__
constexpr bool kNoThreads = true;
#else
constexpr bool kNoThreads = false;
#endif
}  // namespace

// The worker writes into this object through a plain pointer, so it must have ended before the
// members go away.
SceneLoad::~SceneLoad() {
  if (join_ && !kNoThreads) join_();
}

// Parsing fills the first half and building the second: a parse at 0.6 shows as 0.3. A failed load
// also counts as done and shows 1.
float SceneLoad::progress() const {
  if (done_) return 1.f;
  if (!build_) return 0.5f * parseProgress_.load();
  return 0.5f + 0.5f * build_->progress();
}

SceneManager::SceneManager(Engine& engine) : engine_(engine), dir_(COACHLINE_ASSET_DIR "/scenes") {}

SceneManager::~SceneManager() = default;

void SceneManager::setSceneDirectory(std::filesystem::path dir) {
  dir_ = std::move(dir);
}

bool parseBuildList(const std::string& text, const std::string& fileName,
                    std::vector<std::string>* names, std::string* error) {
  if (nestedDeeperThan(text)) {
    *error = fileName + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches. The caller's list is written only on full success.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") ||
      !doc["scenes"].is_array()) {
    *error = fileName + ": expected { \"scenes\": [ names... ] }";
    return false;
  }
  std::vector<std::string> list;
  for (const auto& n : doc["scenes"]) {
    if (!n.is_string() || n.get_ref<const std::string&>().empty()) {
      *error = fileName + ": every scene name must be a text";
      return false;
    }
    list.push_back(n.get<std::string>());
  }
  if (list.empty()) {
    *error = fileName + ": the build list is empty";
    return false;
  }
  *names = std::move(list);
  return true;
}

bool SceneManager::loadBuildList(std::string* error) {
  std::filesystem::path file = dir_ / "build.json";
  std::string text;
  if (auto ec = readRegularFile(file, kMaxSceneFileBytes, &text)) {
    *error = "cannot open the build list " + file.string() + ": " + ec.message();
    return false;
  }
  std::vector<std::string> names;
  if (!parseBuildList(text, file.string(), &names, error)) return false;
  buildList_ = std::move(names);
  return true;
}

void SceneManager::setBuildList(std::vector<std::string> names) {
  buildList_ = std::move(names);
}

// A name listed twice gives its first index.
int SceneManager::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

std::filesystem::path SceneManager::fileOf(std::string_view name) const {
  return dir_ / (std::string(name) + ".json");
}

// Only notes the name, so hooks may call it during a frame. A second call before applyRequested
// replaces the first.
void SceneManager::load(std::string_view name) {
  requested_ = std::string(name);
  hasRequest_ = true;
}

void SceneManager::load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log("Scene load: no scene at build index " + std::to_string(buildIndex));
    return;
  }
  load(buildList_[buildIndex]);
}

std::shared_ptr<SceneLoad> SceneManager::loadInBackground(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = std::string(name);
  load->file_ = fileOf(name).string();
  // A plain pointer, because without threads join_ holds the parse itself: a shared pointer
  // captured there would keep the load alive through its own member.
  SceneLoad* raw = load.get();
  std::filesystem::path file = fileOf(name);
  std::filesystem::path prefabs = resourceDirectory();
  auto parse = [raw, file, prefabs] {
    SceneFileOptions options{prefabs, &raw->parseProgress_};
    auto desc = std::make_shared<SceneDesc>();
    std::string error;
    if (readSceneFile(file, options, desc.get(), &error))
      raw->desc_ = std::move(desc);
    else
      raw->error_ = std::move(error);
    // The release store comes last and pairs with the acquire loads in advanceLoads, so whoever
    // sees parsed_ set also sees desc_ or error_ complete.
    raw->parsed_.store(true, std::memory_order_release);
  };
#ifdef __EMSCRIPTEN__
  // No threads in the page: the parse is the next frame's share of the load, on the main loop.
  load->join_ = parse;
#else
  auto worker = std::make_shared<std::thread>(parse);
  load->join_ = [worker] {
    if (worker->joinable()) worker->join();
  };
#endif
  loads_.push_back(load);
  return load;
}

bool SceneManager::loadNow(std::string_view name, std::string* error) {
  // Replacing the scene under a running hook frees the objects that hook stands on.
  assert(!engine_.inFrameHooks() &&
         "SceneManager::loadNow called inside a frame: use SceneManager::load, which changes "
         "the scene at the end of the frame");
  SceneFileOptions options{resourceDirectory(), nullptr};
  auto desc = std::make_shared<SceneDesc>();
  std::string err;
  std::vector<std::unique_ptr<SceneObject>> roots;
  if (!readSceneFile(fileOf(name), options, desc.get(), &err) ||
      !buildAll(engine_, desc, &roots, &err)) {
    log("Scene load failed: " + err);
    if (error) *error = err;
    return false;
  }
  activate(std::string(name), std::move(roots));
  return true;
}

// A background load counts from its start, even while parsing, unless its activation is held back.
bool SceneManager::changePending() const {
  if (hasRequest_) return true;
  for (const auto& load : loads_)
    if (!load->done_ && load->allowActivation_) return true;
  return false;
}

void SceneManager::activate(const std::string& name,
                            std::vector<std::unique_ptr<SceneObject>> roots) {
  activeName_ = name;
  ++activations_;
  if (traceEnabled())
    trace("scene: " + name + " active at frame " + std::to_string(engine_.clock().frame) +
          ", game time " + std::to_string(engine_.clock().time));
  engine_.replaceScene(std::move(roots));
}

// Moves each load on by at most one stage per call: parsed, build created, slices built,
// activated.
void SceneManager::advanceLoads() {
  for (std::size_t i = 0; i < loads_.size(); ++i) {
    // The copy keeps the load alive, and the index stays usable, even if activation leads to new
    // entries in loads_.
    std::shared_ptr<SceneLoad> load = loads_[i];
    if (load->done_) continue;
    // Headless runs wait for the parse here, so the same run takes the same frames.
    if ((waitForWorkers_ || kNoThreads) && !load->parsed_.load(std::memory_order_acquire) &&
        load->join_) {
      load->join_();
      load->join_ = nullptr;
    }
    if (!load->parsed_.load(std::memory_order_acquire)) continue;
    if (load->join_) {
      load->join_();
      load->join_ = nullptr;
    }
    if (!load->desc_) {
      log("Scene load failed: " + load->error_);
      load->failed_ = load->done_ = true;
      continue;
    }
    if (!load->build_) {
      load->build_ = std::make_unique<SceneBuild>(engine_, load->desc_);
      continue;  // building starts next frame: the parse alone is this frame's share
    }
    SceneBuild& b = *load->build_;
    if (!b.finished()) {
      // A quarter of the objects, rounded up: 10 objects give (10 + 3) / 4 = 3 per frame. The
      // minimum of 1 lets an empty scene reach step and finish.
      const std::size_t slice =
          std::max<std::size_t>(1, (b.objectCount() + kMinBuildSlices - 1) / kMinBuildSlices);
      const auto until = std::chrono::steady_clock::now() + kBuildBudget;
      std::string error;
      std::size_t builtThisFrame = 0;
      bool failed = false;
      while (!b.finished() && builtThisFrame < slice) {
        std::size_t n = std::min(kObjectsPerCheck, slice - builtThisFrame);
        // step also returns false when objects are merely left to build, so only a filled error
        // means failure.
        if (!b.step(n, &error) && !error.empty()) {
          failed = true;
          break;
        }
        builtThisFrame += n;
        // Tested after a step, so even a slow frame makes some progress.
        if (std::chrono::steady_clock::now() > until) break;
      }
      if (failed) {
        log("Scene load failed: " + error);
        // Frees the objects built so far; b dangles from here on.
        load->build_.reset();
        load->failed_ = load->done_ = true;
      }
      continue;  // activation waits for the next frame's end, once building is complete
    }
    // A noted request goes first; the finished build stays in the list for a later call.
    if (!load->allowActivation_ || hasRequest_) continue;
    activate(load->name_, b.takeRoots());
    load->done_ = true;
    break;  // one scene change per frame
  }
  // Removal waits until the loop is over so its indices hold. A caller's own pointer still shows
  // the outcome.
  std::erase_if(loads_, [](const std::shared_ptr<SceneLoad>& l) { return l->done_; });
}

void SceneManager::applyRequested() {
  if (!hasRequest_) return;
  // Cleared before loading, so a request made while the new scene starts is kept for the next
  // call. A failed request is logged and not retried.
  hasRequest_ = false;
  std::string name = std::move(requested_);
  loadNow(name, nullptr);
}

}  // namespace engine
