#pragma once
// Ref<T>: a non-owning handle to a scene object or component. It reads as
// empty once the object is destroyed, so late callbacks never dangle.
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
struct LifeToken {
  bool alive = true;
};
}  // namespace detail

class Object;

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) token_ = object->LifeToken();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  void reset() {
    token_.reset();
    ptr_ = nullptr;
  }
  // True when the handle once pointed at an object that is gone now.
  bool IsDestroyed() const { return token_ && !token_->alive; }

  template <typename U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // Checked down-cast (empty when the object is not a U).
  template <typename U>
  Ref<U> As() const {
    U* u = dynamic_cast<U*>(get());
    return u ? Ref<U>(u) : Ref<U>();
  }

 private:
  template <typename U>
  friend class Ref;
  std::shared_ptr<detail::LifeToken> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
