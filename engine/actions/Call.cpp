/*
 * Runs its function in one step and leaves dt untouched, so a sequence passes the whole time on.
 */
#include "engine/actions/Call.h"

namespace engine {

Call* Call::create(std::function<void()> function) {
    return static_cast<Call*>((new Call(std::move(function)))->autorelease());
}

void Call::start(Node* target) {
    Action::start(target);
    m_done = false;
}

void Call::step(double& dt) {
    (void)dt;
    // Set first, so that a restart from inside the function is not undone afterwards.
    m_done = true;
    if (m_function) m_function();
}

}  // namespace engine
