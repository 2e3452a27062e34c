/*
 * Keeps process-wide tables of enumerations, class bases and methods, filled by the register calls
 * and searched by name. One mutex guards the lookups and insertions, but returned pointers are
 * read after it is released. They stay valid because std::map nodes don't move and nothing here
 * erases them; registering a name again overwrites its entry in place.
 */
#include "engine/core/Reflection.h"

#include <mutex>

namespace engine {
namespace {
struct Tables {
  std::mutex mutex;
  std::map<std::string, EnumInfo> enums;
  std::map<std::string, std::string> bases;
  std::map<std::string, std::map<std::string, MethodInfo>> methods;
};
Tables& T() {
  static Tables t;
  return t;
}
}  // namespace

void EnumRegistry::Register(EnumInfo info) {
  std::lock_guard<std::mutex> lock(T().mutex);
  // std::move is only a cast here: the key is copied from fullName before the assignment empties
  // info.
  T().enums[info.fullName] = std::move(info);
}

const EnumInfo* EnumRegistry::Find(const std::string& fullName) {
  std::lock_guard<std::mutex> lock(T().mutex);
  auto it = T().enums.find(fullName);
  return it == T().enums.end() ? nullptr : &it->second;
}

void MethodRegistry::RegisterClass(const std::string& className, const std::string& baseName) {
  std::lock_guard<std::mutex> lock(T().mutex);
  T().bases[className] = baseName;
}

void MethodRegistry::RegisterMethod(const std::string& className, const std::string& method,
                                    MethodInfo info) {
  std::lock_guard<std::mutex> lock(T().mutex);
  T().methods[className][method] = std::move(info);
}

std::string MethodRegistry::BaseOf(const std::string& className) {
  std::lock_guard<std::mutex> lock(T().mutex);
  auto it = T().bases.find(className);
  return it == T().bases.end() ? std::string() : it->second;
}

const MethodInfo* MethodRegistry::FindRecursive(const std::string& className, const std::string& method) {
  std::string cls = className;
  // The limit of 64 classes ends the walk if the registered bases form a cycle.
  for (int guard = 0; !cls.empty() && guard < 64; ++guard) {
    {
      // Scoped to end before BaseOf, which locks the same non-recursive mutex.
      std::lock_guard<std::mutex> lock(T().mutex);
      auto c = T().methods.find(cls);
      if (c != T().methods.end()) {
        auto m = c->second.find(method);
        if (m != c->second.end()) return &m->second;
      }
    }
    cls = BaseOf(cls);
  }
  return nullptr;
}

}  // namespace engine
