#pragma once
// Callbacks handed along a line walk: a plain function and a context pointer,
// so a walk carries them in its routine frame without touching the heap.
namespace engine {
class GameObject;
}

// Called with ob1 and ob2 when the walker leaves the line.
struct LineEndAction {
    void (*call)(void* context, engine::GameObject* ob1, engine::GameObject* ob2) = nullptr;
    void* context = nullptr;

    explicit operator bool() const { return call != nullptr; }
    void operator()(engine::GameObject* ob1, engine::GameObject* ob2) const {
        if (call) call(context, ob1, ob2);
    }
};

struct LineAction {
    void (*call)(void* context) = nullptr;
    void* context = nullptr;

    explicit operator bool() const { return call != nullptr; }
    void operator()() const {
        if (call) call(context);
    }
};
