#pragma once
// Scenes by name and build index. An immediate load takes effect at the end of the frame; a
// background load parses on a worker thread, builds in slices over the next frames (progress
// 0..1 is the real share of work done) and activates at the end of a frame once allowed.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;
struct SceneDesc;
class SceneBuild;

class SceneLoad {
 public:
  ~SceneLoad();
  const std::string& sceneName() const { return name_; }
  float progress() const;                // 0..1
  bool isDone() const { return done_; }  // activated, or failed
  bool failed() const { return failed_; }
  void setAllowActivation(bool allow) { allowActivation_ = allow; }
  bool allowActivation() const { return allowActivation_; }

 private:
  friend class SceneManager;
  std::string name_;
  std::string file_;
  std::atomic<float> parseProgress_{0.f};  // written by the worker
  std::atomic<bool> parsed_{false};
  std::shared_ptr<SceneDesc> desc_;  // set by the worker before parsed_
  std::string error_;                // set by the worker before parsed_
  std::unique_ptr<SceneBuild> build_;
  float buildProgress_ = 0.f;
  bool allowActivation_ = true;
  bool done_ = false;
  bool failed_ = false;
  std::function<void()> join_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void setSceneDirectory(std::filesystem::path dir);  // NAME.json files and build.json
  const std::filesystem::path& sceneDirectory() const { return dir_; }
  bool loadBuildList(std::string* error);  // reads build.json: {"scenes": [...]}
  void setBuildList(std::vector<std::string> names);
  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndexOf(std::string_view name) const;  // -1 when not in the list

  void load(std::string_view name);  // immediate, at the end of this frame
  void load(int buildIndex);
  std::shared_ptr<SceneLoad> loadInBackground(std::string_view name);
  // Loads and activates at once; only outside a frame (start-up, tests). False on a bad file.
  bool loadNow(std::string_view name, std::string* error = nullptr);

  // With this on, a frame's end waits for a background parse begun in that frame instead of
  // polling, so that headless runs are repeatable frame for frame.
  void setWaitForWorkers(bool wait) { waitForWorkers_ = wait; }

  const std::string& activeName() const { return activeName_; }
  int activeBuildIndex() const { return buildIndexOf(activeName_); }
  std::uint64_t activations() const { return activations_; }

  void advanceLoads();    // the engine calls this at the end of each frame
  void applyRequested();  // the engine calls this at the end of each frame, after destroys

 private:
  std::filesystem::path fileOf(std::string_view name) const;
  void activate(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots);

  Engine& engine_;
  std::filesystem::path dir_;
  std::vector<std::string> buildList_;
  std::string activeName_;
  std::string requested_;
  bool hasRequest_ = false;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::uint64_t activations_ = 0;
  bool waitForWorkers_ = false;
};

}  // namespace engine
