#pragma once
// The little reflection the game needs: enumerations describe their members,
// and classes register methods by name (with their base class) so they can be
// found and bound as callbacks at run time.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

struct EnumMember {
  std::string name;
  int value;
};

struct EnumInfo {
  std::string fullName;
  std::vector<EnumMember> members;  // declaration order
};

// Specialise for an enumeration: static EnumInfo Describe();
template <typename E>
struct EnumTraits;

class EnumRegistry {
 public:
  static void Register(EnumInfo info);
  static const EnumInfo* Find(const std::string& fullName);
  template <typename E>
  static const EnumInfo& Of() {
    static const EnumInfo info = [] {
      EnumInfo i = EnumTraits<E>::Describe();
      Register(i);
      return i;
    }();
    return info;
  }
};

// A method found by name: its callback type and a binder that ties it to a target.
struct MethodInfo {
  std::type_index signature = typeid(void);
  std::string signatureName;
  std::function<std::any(void* target)> bind;
};

class MethodRegistry {
 public:
  static void RegisterClass(const std::string& className, const std::string& baseName);
  static void RegisterMethod(const std::string& className, const std::string& method, MethodInfo info);
  // Declared on the class, else on its base, and so on up the chain.
  static const MethodInfo* FindRecursive(const std::string& className, const std::string& method);
  static std::string BaseOf(const std::string& className);
};

// Binds a member function pointer as std::function<Sig>.
template <typename C, typename R, typename... A>
MethodInfo MakeMethod(R (C::*method)(A...), const char* signatureName = "") {
  MethodInfo info;
  info.signature = typeid(std::function<R(A...)>);
  info.signatureName = signatureName;
  info.bind = [method](void* target) -> std::any {
    C* self = static_cast<C*>(target);
    return std::function<R(A...)>([self, method](A... args) { return (self->*method)(args...); });
  };
  return info;
}

}  // namespace engine
