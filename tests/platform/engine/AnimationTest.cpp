/*
 * Checks the playing of animation clips by running engine frames and reading back what was
 * sampled. A fixture gives one object three half-second clips, and each sampler adds the clip's
 * name and time to a list. The tests read the first and last entries to see where a clip began and
 * ended, and use the frame count to steer it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animation.h"
#include "platform/log/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

namespace {

// `world` comes first because the members after it create an object and a component in that
// engine. The samplers keep `this`, so a fixture must not be copied or moved.
struct AnimationFixture {
    engine::testing::TestEngine world;
    engine::Object* object = engine::CreateObject("Brick");
    engine::Animation* animation = object->AddComponent<engine::Animation>();
    std::vector<std::string> samples;

    AnimationFixture() {
        for (const char* name : {"Appear", "Idle", "Flip"}) {
            std::string clip = name;
            animation->AddClip(clip, 0.5f, [this, clip](engine::Object&, float time) {
                // The time is noted in sixtieths of a second, rounded to the nearest: 0.25 s
                // becomes 15.
                samples.push_back(clip + " " + std::to_string(static_cast<int>(time * 60.0f + 0.5f)));
            });
        }
    }
};

}  // namespace

TEST(Animation, ClipsInTheOrderAddedWithTheirLengths) {
    AnimationFixture f;
    EXPECT_EQ(f.animation->ClipNames(), (std::vector<std::string>{"Appear", "Idle", "Flip"}));
    EXPECT_FLOAT_EQ(f.animation->ClipLength("Idle"), 0.5f);
    logging::Capture capture;
    EXPECT_FALSE(f.animation->Play("Missing"));
    EXPECT_FLOAT_EQ(f.animation->ClipLength("Missing"), 0.0f);
}

TEST(Animation, PlaysWithGameTimeAndEndsAtItsLength) {
    AnimationFixture f;
    f.animation->Play("Appear");
    EXPECT_TRUE(f.animation->IsPlaying("Appear"));
    f.world.RunFrames(30);  // 30 frames of 1/60 s reach the length exactly: still playing
    EXPECT_TRUE(f.animation->IsPlaying());
    f.world.RunFrames(1);
    EXPECT_FALSE(f.animation->IsPlaying());
    EXPECT_EQ(f.samples.front(), "Appear 0");  // sampled at once when played, frame time in 1/60 s
    EXPECT_EQ(f.samples.back(), "Appear 30");  // the last sample is at the end
    EXPECT_EQ(f.samples.size(), 32u);  // at Play, in each of 30 frames, and the closing one
}

TEST(Animation, NegativeSpeedPlaysBackwardsFromTheGivenTime) {
    AnimationFixture f;
    // Starts at the end, frame 30, and goes back one per frame, so 15 frames later it is at 15.
    f.animation->Play("Flip", 0.5f, -1.0f);
    f.world.RunFrames(15);
    EXPECT_EQ(f.samples.back(), "Flip 15");
    EXPECT_TRUE(f.animation->IsPlaying("Flip"));
    // 31 frames in all: 30 reach time 0, and one more ends the clip, just as when playing
    // forwards.
    f.world.RunFrames(16);
    EXPECT_FALSE(f.animation->IsPlaying());
    EXPECT_EQ(f.samples.back(), "Flip 0");
}

TEST(Animation, QueuedClipFollowsTheRunningOneAndStopClearsTheQueue) {
    AnimationFixture f;
    f.animation->Play("Appear");
    f.animation->PlayQueued("Idle");
    // The 31st frame ends "Appear" and starts "Idle" at once, sampled at its time 0.
    f.world.RunFrames(31);
    EXPECT_TRUE(f.animation->IsPlaying("Idle"));
    f.animation->PlayQueued("Flip");
    f.animation->Stop();
    // Long enough for a whole clip, yet no sample is added: Stop ended "Idle" and dropped the
    // queued "Flip".
    f.world.RunFrames(40);
    EXPECT_FALSE(f.animation->IsPlaying());
    EXPECT_EQ(f.samples.back(), "Idle 0");
}

TEST(Animation, StandsWhileTheTimeScaleIsZero) {
    AnimationFixture f;
    f.animation->Play("Appear");
    f.world.SetTimeScale(0.0f);
    // More than three times the 30 frames the clip needs, so any time that got through would show.
    f.world.RunFrames(100);
    EXPECT_TRUE(f.animation->IsPlaying("Appear"));
    EXPECT_FLOAT_EQ(f.animation->Time(), 0.0f);
}
