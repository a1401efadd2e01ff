#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Waits for a time, doing nothing.
class Delay : public Action {
public:
    // Hands over one autoreleased reference.
    static Delay* create(double seconds);
    void start(Node* target) override;
    void step(double& dt) override;
    bool isDone() const override { return m_done; }
    double secondsUntilChange() const override;

private:
    explicit Delay(double seconds) : m_duration(seconds) {}
    double m_duration;
    double m_elapsed = 0;
    bool m_done = false;
};

}  // namespace engine
