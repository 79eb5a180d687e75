// Weak references to scene objects and components: a reference to something destroyed
// reads as null instead of dangling.
#pragma once

#include <memory>

namespace eng {

struct LifeToken {};

// Base of everything a Ref can point at: carries the token whose expiry marks destruction.
class Referable {
 public:
  Referable() : life_(std::make_shared<LifeToken>()) {}
  Referable(const Referable&) : life_(std::make_shared<LifeToken>()) {}
  Referable& operator=(const Referable&) { return *this; }
  virtual ~Referable() = default;
  std::weak_ptr<LifeToken> lifeToken() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p) life_ = p->lifeToken();
  }
  template <typename U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return (p_ && !life_.expired()) ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* p_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace eng
