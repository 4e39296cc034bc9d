#pragma once
// Whether something that a nested dispatch step may end is still there: a
// frame, a window, a dialog, a pick list. Its owner holds a Lifetime; a
// callback that runs dispatch steps (or calls out to code that may) takes a
// LifeWatch first and asks it afterwards, never the object itself, which
// may be gone.
//
//   kit::LifeWatch dialog = Watch();
//   kit::TrackButtonPress(frame, area);   // a nested callback may close us
//   if (!dialog.Alive()) return;

#include <memory>

namespace kit {

class LifeWatch {
  public:
    // Watches nothing: never alive.
    LifeWatch() = default;
    bool Alive() const { return !token_.expired(); }

  private:
    friend class Lifetime;
    explicit LifeWatch(std::weak_ptr<const char> token) : token_(std::move(token)) {}
    std::weak_ptr<const char> token_;
};

class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<const char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // Every watch taken says "gone" from now on, also before the owner is
    // destroyed (a dialog ends when it closes, a frame when it is dropped).
    void End() { token_.reset(); }
    bool Ended() const { return !token_; }
    LifeWatch Watch() const { return LifeWatch(token_); }

  private:
    std::shared_ptr<const char> token_;
};

}  // namespace kit
