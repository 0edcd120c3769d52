#pragma once
// The real file system under a settings store, with one kind of call failing (once, or until
// cleared) and an optional hook before every step, for kill tests.
#include <functional>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/engine/file_layer.h"

namespace testing_support {

class FaultFiles : public engine::FileLayer {
 public:
  enum Op { None, Open, Write, Fsync, Link, Rename, SyncDir };

  void fail(Op op, std::errc error, bool always) {
    std::lock_guard lock(mutex_);
    op_ = op, error_ = error, always_ = always;
  }
  void clear() { fail(None, {}, false); }
  int failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
  }
  // Called with a step name before each step ("write", "write half", "link", ...).
  std::function<void(const std::string&)> beforeStep;

  std::error_code readFile(const Path& p, std::string* c, std::size_t max) override {
    step("read");
    if (auto ec = take(Open)) return ec;
    return real_->readFile(p, c, max);
  }
  std::error_code writeFile(const Path& p, std::string_view c) override {
    step("write");
    if (auto ec = take(Open)) return ec;
    if (auto ec = take(Write)) {
      real_->writeFile(p, c.substr(0, c.size() / 2));  // a disk that fills up half-way
      return ec;
    }
    if (beforeStep) {
      // A kill here leaves half a temporary file behind, as a real crash mid-write would.
      real_->writeFile(p, c.substr(0, c.size() / 2));
      step("write half");
    }
    if (auto ec = real_->writeFile(p, c)) return ec;
    step("fsync");
    return take(Fsync);
  }
  std::error_code rename(const Path& a, const Path& b) override {
    step("rename " + a.filename().string());
    if (auto ec = take(Rename)) return ec;
    return real_->rename(a, b);
  }
  std::error_code link(const Path& a, const Path& b) override {
    step("link");
    if (auto ec = take(Link)) return ec;
    return real_->link(a, b);
  }
  std::error_code remove(const Path& p) override {
    step("remove " + p.filename().string());
    return real_->remove(p);
  }
  std::error_code syncDirectory(const Path& d) override {
    step("sync folder");
    if (auto ec = take(SyncDir)) return ec;
    return real_->syncDirectory(d);
  }
  std::error_code createDirectories(const Path& d) override { return real_->createDirectories(d); }
  bool exists(const Path& p) override { return real_->exists(p); }

 private:
  void step(const std::string& name) {
    if (beforeStep) beforeStep(name);
  }
  std::error_code take(Op op) {
    std::lock_guard lock(mutex_);
    if (op_ != op || op == None) return {};
    if (!always_) op_ = None;
    ++failures_;
    return std::make_error_code(error_);
  }

  std::shared_ptr<engine::FileLayer> real_ = engine::posixFileLayer();
  mutable std::mutex mutex_;
  Op op_ = None;
  std::errc error_{};
  bool always_ = false;
  int failures_ = 0;
};

}  // namespace testing_support
