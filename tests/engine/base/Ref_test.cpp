/*
 * Follows Counted objects through the ways a reference can be held: by the autorelease pool, by
 * handles, and by a handle that adopts the one from new. The outside counter tells when an object
 * is destroyed, which the object itself could no longer answer.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

struct Counted : engine::Ref {
    explicit Counted(int& counter) : alive(counter) { ++alive; }
    ~Counted() override { --alive; }
    int& alive;
};

TEST(Ref, AnAutoreleasedObjectLivesUntilThePoolDrains) {
    int alive = 0;
    auto* object = new Counted(alive);
    object->autorelease();
    EXPECT_TRUE(engine::AutoreleasePool::shared().contains(object));
    EXPECT_EQ(alive, 1);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(alive, 0);
}

TEST(Ref, AHandleKeepsAnAutoreleasedObjectPastTheDrainAndReleasesItOnce) {
    int alive = 0;
    engine::RefPtr<Counted> handle(static_cast<Counted*>((new Counted(alive))->autorelease()));
    // One reference is the one from new, now the pool's to release, and the other is the handle's
    // own. The drain takes the first away and leaves 1.
    EXPECT_EQ(handle->referenceCount(), 2u);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(handle->referenceCount(), 1u);
    engine::RefPtr<Counted> copy = handle;
    handle.reset();
    EXPECT_EQ(alive, 1);
    copy.reset();
    EXPECT_EQ(alive, 0);
}

TEST(Ref, AdoptTakesOverTheReferenceOfNew) {
    int alive = 0;
    {
        engine::RefPtr<Counted> handle = engine::adopt(new Counted(alive));
        EXPECT_EQ(handle->referenceCount(), 1u);
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace
