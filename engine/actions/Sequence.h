#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefMemory.h"

namespace engine {

// Runs actions one after another; time one leaves over goes to the next.
class Sequence : public Action {
public:
    // Hands over one autoreleased reference.
    static Sequence* create(std::initializer_list<Action*> actions);
    void start(Node* target) override;
    void step(double& dt) override;
    bool isDone() const override { return m_current >= m_actions.size(); }
    double secondsUntilChange() const override;
    void stop() override;

private:
    explicit Sequence(std::initializer_list<Action*> actions);
    // pooled, as the spinner of each loading row keeps one
    std::vector<RefPtr<Action>, refmemory::Allocator<RefPtr<Action>>> m_actions;
    size_t m_current = 0;
};

// Runs an action again and again.
class RepeatForever : public Action {
public:
    // Hands over one autoreleased reference.
    static RepeatForever* create(Action* action);
    void start(Node* target) override;
    void step(double& dt) override;
    bool isDone() const override { return false; }
    double secondsUntilChange() const override;
    void stop() override;

private:
    explicit RepeatForever(Action* action) : m_action(action) {}
    RefPtr<Action> m_action;
};

}  // namespace engine
