#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by autorelease() until drain(), which the director calls at
// the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object) { m_objects.push_back(object); }
    // Releases every held reference; objects autoreleased meanwhile wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
