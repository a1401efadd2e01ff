#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Turns the target by an angle (degrees, clockwise) over a duration; a duration of 0 turns at once.
class RotateBy : public Action {
public:
    // Hands over one autoreleased reference.
    static RotateBy* create(double seconds, float degrees);
    void start(Node* target) override;
    void step(double& dt) override;
    bool isDone() const override { return m_done; }

private:
    RotateBy(double seconds, float degrees) : m_duration(seconds), m_degrees(degrees) {}
    double m_duration;
    float m_degrees;
    double m_elapsed = 0;
    float m_startRotation = 0;
    bool m_done = false;
};

}  // namespace engine
