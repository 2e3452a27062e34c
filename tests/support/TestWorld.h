#pragma once
// A world on the manual clock with a private data folder, and a log capture.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vktest {

// Makes a fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Collects every log line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  int Count(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

class TestWorld {
 public:
  // step: seconds per frame of the manual clock.
  explicit TestWorld(double step = 1.0 / 60.0);
  ~TestWorld();
  engine::World& world() { return *world_; }
  engine::World* operator->() { return world_.get(); }
  void Step(int frames = 1) { world_->Step(frames); }
  void RunFor(double seconds) { world_->RunFor(seconds); }
  const std::string& dataDir() const { return data_.path(); }

 private:
  TempDir data_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace vktest
