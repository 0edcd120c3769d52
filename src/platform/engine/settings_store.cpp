#include "platform/engine/settings_store.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

#include "platform/compat.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr auto kBackgroundInterval = std::chrono::seconds(1);
constexpr auto kRetryInterval = std::chrono::seconds(1);
constexpr std::size_t kMaxSettingsFileBytes = 512u << 10;  // the game's own file is a few KB

std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Keys go into log lines; keep the bytes of a rejected one visible without writing them raw.
std::string printable(std::string_view key) {
  std::string out;
  for (unsigned char c : key) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

// The file side of a store; shared with the writer thread, which only ever sees snapshots.
struct SettingsStore::Disk {
  Disk(const fs::path& d, std::shared_ptr<FileLayer> f)
      : dir(d),
        mainPath(d / "settings.json"),
        backupPath(d / "settings.json.bak"),
        tmpPath(d / "settings.json.tmp"),
        backupTmpPath(d / "settings.json.bak.tmp"),
        files(std::move(f)) {}

  const fs::path dir, mainPath, backupPath, tmpPath, backupTmpPath;
  const std::shared_ptr<FileLayer> files;

  mutable std::mutex fileMutex;    // one replace at a time, sync or background
  bool mainHoldsGoodData = false;  // under fileMutex: only a good file may become the backup
  bool linksWork = true;           // under fileMutex: false on FAT and exFAT, which copy instead
  bool failing = false;            // under fileMutex: one log line per run of failures
  std::error_code lastError;       // under fileMutex
  std::atomic<std::uint64_t> writtenGen{0};
  std::atomic<std::uint64_t> failedGen{0};  // the newest generation whose save failed
  std::atomic<int> failedInARow{0};

  mutable std::mutex queueMutex;
  mutable std::condition_variable wake, idle;
  // Three snapshots go round: the store fills `filling`, post() swaps it with `queued`, and the
  // writer swaps that with `current`. Each keeps its strings' room, so that a save takes nothing
  // from the heap on the frame that makes it.
  SettingsValues filling;         // the store's (main thread)
  SettingsValues queued;          // under queueMutex
  std::uint64_t queuedGen = 0;    // under queueMutex
  bool hasQueued = false;         // under queueMutex
  SettingsValues current;         // the writer's
  bool stopping = false;          // under queueMutex
  bool writing = false;           // under queueMutex
  std::atomic<bool> busy{false};  // a snapshot is queued or being written
  std::thread writer;

  // Writes `values` as generation `gen` unless a newer one is already on disk.
  bool write(const SettingsValues& values, std::uint64_t gen) {
    thread_local std::string text;  // the writer's room, or the main thread's at quit
    serialiseSettings(values, text);
    std::lock_guard lock(fileMutex);
    if (gen <= writtenGen.load()) return true;
    if (!replace(text)) {
      if (gen > failedGen.load()) failedGen.store(gen);
      failedInARow.fetch_add(1);
      return false;
    }
    writtenGen.store(gen, std::memory_order_release);
    if (failing) log("settings: saved " + quoted(mainPath) + " again");
    failing = false;
    failedInARow.store(0);
    return true;
  }

  // Links can fail for good on file systems without them; the backup is then a copy.
  static bool linksUnsupported(std::error_code ec) {
    return ec == std::errc::operation_not_permitted || ec == std::errc::not_supported ||
           ec == std::errc::cross_device_link || ec == std::errc::too_many_links ||
           ec == std::errc::function_not_supported;
  }

  std::error_code keepBackup() {
    if (auto ec = files->remove(backupTmpPath)) return ec;
    if (linksWork) {
      std::error_code ec = files->link(mainPath, backupTmpPath);
      if (!ec) return files->rename(backupTmpPath, backupPath);
      if (!linksUnsupported(ec)) return ec;
      linksWork = false;
    }
    std::string current;
    if (auto ec = files->readFile(mainPath, &current, kMaxSettingsFileBytes)) return ec;
    if (auto ec = files->writeFile(backupTmpPath, current)) return ec;
    return files->rename(backupTmpPath, backupPath);
  }

  // Temp file, fsync, current file kept as the backup, rename, fsync of the folder. The main
  // file exists at every instant, and nothing is touched until the new text is safely written.
  bool replace(const std::string& text) {
    auto fail = [&](const char* step, const fs::path& path, std::error_code ec) {
      files->remove(tmpPath);
      files->remove(backupTmpPath);
      if (!failing) {
        log("settings: could not save " + quoted(mainPath) + " (" + step + " " + quoted(path) +
            ": " + ec.message() + "); the previous file is kept and the next save retries");
      }
      failing = true;
      lastError = ec;
      return false;
    };
    if (auto ec = files->writeFile(tmpPath, text)) return fail("writing", tmpPath, ec);
    if (mainHoldsGoodData && files->exists(mainPath)) {
      if (auto ec = keepBackup()) return fail("keeping the backup", backupPath, ec);
    }
    if (auto ec = files->rename(tmpPath, mainPath)) return fail("renaming", tmpPath, ec);
    mainHoldsGoodData = true;
    // Without this the rename may not survive a power cut; report it so the store stays dirty.
    // Some file systems cannot sync a folder at all (EINVAL): their rename is as durable as it
    // gets, so that counts as done.
    if (auto ec = files->syncDirectory(dir); ec && ec != std::errc::invalid_argument)
      return fail("syncing", dir, ec);
    return true;
  }

  // Hands `filling`, as generation `gen`, to the writer.
  void post(std::uint64_t gen) {
#ifdef __EMSCRIPTEN__
    // No threads in the page: the background save is written here, between frames.
    write(filling, gen);
    return;
#endif
    {
      std::lock_guard lock(queueMutex);
      busy.store(true, std::memory_order_release);
      std::swap(filling, queued);
      queuedGen = gen;
      hasQueued = true;
    }
    wake.notify_one();
    if (!writer.joinable()) writer = std::thread([this] { run(); });
  }

  void run() {
    for (;;) {
      std::uint64_t gen = 0;
      {
        std::unique_lock lock(queueMutex);
        wake.wait(lock, [&] { return stopping || hasQueued; });
        if (!hasQueued) return;
        std::swap(queued, current);
        gen = queuedGen;
        hasQueued = false;
        writing = true;
      }
      write(current, gen);
      {
        std::lock_guard lock(queueMutex);
        writing = false;
        if (!hasQueued) busy.store(false, std::memory_order_release);
      }
      idle.notify_all();
    }
  }

  void waitIdle() const {
    std::unique_lock lock(queueMutex);
    idle.wait(lock, [&] { return !hasQueued && !writing; });
  }

  void stop() {
    {
      std::lock_guard lock(queueMutex);
      stopping = true;
    }
    wake.notify_one();
    if (writer.joinable()) writer.join();
  }

  // Moves a damaged file out of the way so no later save can turn it into the backup.
  std::string moveAside(const fs::path& path) {
    for (int n = 1; n < 10000; ++n) {
      fs::path aside = path;
      aside += ".damaged-" + std::to_string(n);
      if (files->exists(aside)) continue;
      if (auto ec = files->rename(path, aside))
        return "could not move it aside (" + ec.message() + ")";
      return "moved it to " + quoted(aside);
    }
    return "could not move it aside (too many damaged copies)";
  }

  enum class Read { Good, Missing, Damaged };

  Read read(const fs::path& path, SettingsValues* values, std::string* problem) {
    std::string text;
    if (auto ec = files->readFile(path, &text, kMaxSettingsFileBytes)) {
      if (ec == std::errc::no_such_file_or_directory) return Read::Missing;
      *problem = "cannot be read: " + ec.message();
      return Read::Damaged;
    }
    if (!parseSettings(text, values, problem)) return Read::Damaged;
    return Read::Good;
  }

  // A read-only load leaves damaged files where they are, for the game to deal with.
  Source load(SettingsValues* values, bool readOnly) {
    auto aside = [&](const fs::path& path) {
      return readOnly ? std::string("left it in place") : moveAside(path);
    };
    std::string mainProblem, backupProblem;
    Read main = read(mainPath, values, &mainProblem);
    if (main == Read::Good) {
      mainHoldsGoodData = true;
      return Source::MainFile;
    }
    std::string mainAside = main == Read::Damaged ? aside(mainPath) : "";
    Read backup = read(backupPath, values, &backupProblem);
    std::string outcome =
        backup == Read::Good ? "using the backup " + quoted(backupPath) : "starting from defaults";
    if (main == Read::Damaged) {
      log("settings: " + quoted(mainPath) + " is damaged (" + mainProblem + "); " + mainAside +
          "; " + outcome);
    } else if (backup == Read::Good) {
      log("settings: " + quoted(mainPath) + " is missing; " + outcome);
    }
    if (backup == Read::Damaged) {
      log("settings: backup " + quoted(backupPath) + " is damaged (" + backupProblem + "); " +
          aside(backupPath));
    }
    if (backup == Read::Good) return Source::Backup;
    *values = {};
    return Source::Defaults;
  }
};

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const fs::path& dir, std::shared_ptr<FileLayer> files) {
  open(dir, std::move(files));
}

SettingsStore::~SettingsStore() {
  closeDisk();
}

void SettingsStore::closeDisk() {
  if (!disk_) return;
  if (dirty()) flushNow();
  disk_->stop();
  disk_.reset();
}

bool SettingsStore::open(const fs::path& dir, std::shared_ptr<FileLayer> files) {
  closeDisk();
  ints_.clear();
  floats_.clear();
  changeGen_ = intGen_ = postedGen_ = seenFailedGen_ = 0;
  nextRetry_ = nextBackground_ = {};
  source_ = Source::Defaults;

  auto disk = std::make_unique<Disk>(dir, std::move(files));
  if (auto ec = disk->files->createDirectories(dir)) {
    log("settings: cannot use data directory " + quoted(dir) + " (" + ec.message() +
        "); settings are kept in memory only");
    return false;
  }
  SettingsValues values;
  source_ = disk->load(&values, false);
  for (auto& [key, v] : values.ints) ints_.insert_or_assign(std::move(key), v);
  for (auto& [key, v] : values.floats) floats_.insert_or_assign(std::move(key), v);
  // Restore the main file from the backup on the first frame, so two generations exist again.
  if (source_ == Source::Backup) changeGen_ = intGen_ = 1;
  disk_ = std::move(disk);
  return true;
}

void SettingsStore::openReadOnly(const fs::path& dir, std::shared_ptr<FileLayer> files) {
  closeDisk();
  ints_.clear();
  floats_.clear();
  changeGen_ = intGen_ = postedGen_ = seenFailedGen_ = 0;
  Disk disk(dir, std::move(files));
  SettingsValues values;
  source_ = disk.load(&values, true);
  for (auto& [key, v] : values.ints) ints_.insert_or_assign(std::move(key), v);
  for (auto& [key, v] : values.floats) floats_.insert_or_assign(std::move(key), v);
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? defaultValue : it->second;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? defaultValue : it->second;
}

bool SettingsStore::addKey(std::string_view key) {
  if (isValidSettingsKey(key)) return true;
  log("settings: ignored key \"" + printable(key) + "\" (not valid UTF-8)");
  return false;
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
  auto it = ints_.find(key);
  if (it != ints_.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    if (!addKey(key)) return;
    ints_.emplace(std::string(key), value);
  }
  intGen_ = ++changeGen_;
}

void SettingsStore::setFloat(std::string_view key, float value) {
  auto it = floats_.find(key);
  if (it != floats_.end()) {
    // Bitwise, so -0 after 0 is saved and a NaN that stays NaN is not a change.
    if (compat::bit_cast<std::uint32_t>(it->second) == compat::bit_cast<std::uint32_t>(value))
      return;
    it->second = value;
  } else {
    if (!addKey(key)) return;
    floats_.emplace(std::string(key), value);
  }
  ++changeGen_;
}

bool SettingsStore::hasKey(std::string_view key) const {
  return ints_.find(key) != ints_.end() || floats_.find(key) != floats_.end();
}

std::vector<std::string> SettingsStore::printLines() const {
  std::vector<std::tuple<std::string_view, int, std::string>> rows;
  for (const auto& [key, v] : ints_) rows.emplace_back(key, 0, "int " + std::to_string(v));
  for (const auto& [key, v] : floats_) rows.emplace_back(key, 1, "float " + formatFloat(v));
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const auto& [key, type, value] : rows) lines.push_back(std::string(key) + " " + value);
  return lines;
}

bool SettingsStore::dirty() const {
  return disk_ && disk_->writtenGen.load(std::memory_order_acquire) < changeGen_;
}

fs::path SettingsStore::filePath() const {
  return disk_ ? disk_->mainPath : fs::path();
}

namespace {
// Assigned over the list's earlier entries, so that their keys keep their room.
template <class Map, class List>
void assignEntries(const Map& from, List& to) {
  to.resize(from.size());
  std::size_t i = 0;
  for (const auto& [key, value] : from) {
    to[i].first.assign(key);
    to[i].second = value;
    ++i;
  }
}
}  // namespace

void SettingsStore::fillSnapshot(SettingsValues& out) const {
  assignEntries(ints_, out.ints);
  assignEntries(floats_, out.floats);
}

bool SettingsStore::syncWrite() {
  postedGen_ = changeGen_;
  fillSnapshot(disk_->filling);
  return disk_->write(disk_->filling, changeGen_);
}

void SettingsStore::post() {
  postedGen_ = changeGen_;
  fillSnapshot(disk_->filling);
  disk_->post(changeGen_);
}

void SettingsStore::endOfFrame() {
  if (!dirty()) return;
  auto now = Clock::now();
  if (std::uint64_t failed = disk_->failedGen.load(); failed > seenFailedGen_) {
    seenFailedGen_ = failed;
    nextRetry_ = now + kRetryInterval;  // a full disk should not cost a write every frame
  }
  if (postedGen_ == changeGen_) {
    // Everything is handed over; only a failed save needs another go.
    if (seenFailedGen_ >= postedGen_ && !disk_->busy.load(std::memory_order_acquire) &&
        now >= nextRetry_) {
      nextRetry_ = now + kRetryInterval;
      post();
    }
    return;
  }
  if (intGen_ > postedGen_) {
    post();
    return;
  }
  if (disk_->busy.load(std::memory_order_acquire) || now < nextBackground_) return;
  nextBackground_ = now + kBackgroundInterval;
  post();
}

void SettingsStore::handOver() {
  if (dirty() && postedGen_ != changeGen_) post();
}

bool SettingsStore::flushNow() {
  if (!dirty()) return true;
  return syncWrite();
}

void SettingsStore::waitForWriter() const {
  if (disk_) disk_->waitIdle();
}

int SettingsStore::failedSaves() const {
  return disk_ ? disk_->failedInARow.load() : 0;
}

std::error_code SettingsStore::lastSaveError() const {
  if (!disk_) return {};
  std::lock_guard lock(disk_->fileMutex);
  return disk_->lastError;
}

namespace {
std::atomic<SettingsStore*> gCurrent{nullptr};
}  // namespace

SettingsStore& settings() {
  static SettingsStore inMemory;
  SettingsStore* current = gCurrent.load(std::memory_order_acquire);
  return current ? *current : inMemory;
}

void setCurrentSettings(SettingsStore* store) {
  gCurrent.store(store, std::memory_order_release);
}

}  // namespace engine
