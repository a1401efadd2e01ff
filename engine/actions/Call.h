#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Calls a function once, taking no time.
class Call : public Action {
public:
    // Hands over one autoreleased reference.
    static Call* create(std::function<void()> function);
    void start(Node* target) override;
    void step(double& dt) override;
    bool isDone() const override { return m_done; }

private:
    explicit Call(std::function<void()> function) : m_function(std::move(function)) {}
    std::function<void()> m_function;
    bool m_done = false;
};

}  // namespace engine
