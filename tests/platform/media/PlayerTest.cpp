// The media player's rules, over the recording device.
#include <gtest/gtest.h>

#include <functional>

#include "platform/MPlayer.h"
#include "tests/platform/media/MediaError.h"
#include "tests/support/Edge.h"

namespace {

using Log = std::vector<String>;

// The recorder is declared before the player, so it is built first and destroyed last: a player
// that closes its device while being destroyed still finds the recorder there.
class MediaPlayerTest : public ::testing::Test {
protected:
    ScopedMedia recorder;
    TMediaPlayer player{nullptr};
};

TEST_F(MediaPlayerTest, OpenRewindPlayStopReachTheDeviceInOrder) {
    player.FileName = "/games/quorvane/Morvelan.mid";
    player.Open();
    player.Rewind();
    player.Play();
    EXPECT_TRUE(recorder->Playing());
    player.Stop();
    // The log holds calls in the order the device got them; the absence of "Close" shows that Stop
    // is passed on as a stop and nothing more.
    EXPECT_EQ(recorder->calls, (Log{"Open /games/quorvane/Morvelan.mid", "Rewind", "Play", "Stop"}));
    // Stopping keeps the device open: it plays on from there.
    EXPECT_TRUE(recorder->IsOpen());
    EXPECT_FALSE(recorder->Playing());
    player.Play();
    EXPECT_TRUE(recorder->Playing());
}

// The second Open closes a.mid although it is still playing, and does not carry the playing over:
// b.mid is open but silent until Play is called.
TEST_F(MediaPlayerTest, OpenClosesTheOpenDeviceFirst) {
    player.FileName = "a.mid";
    player.Open();
    player.Play();
    player.FileName = "b.mid";
    player.Open();
    EXPECT_EQ(recorder->Closes(), 1);
    EXPECT_EQ(recorder->OpenFile(), "b.mid");
    EXPECT_FALSE(recorder->Playing());
    EXPECT_EQ(recorder->calls, (Log{"Open a.mid", "Play", "Close", "Open b.mid"}));
}

TEST_F(MediaPlayerTest, WithoutAnOpenDeviceRewindPlayAndStopRaise) {
    for (const auto& [name, action] :
         std::vector<std::pair<String, std::function<void()>>>{{"Rewind", [&] { player.Rewind(); }},
                                                               {"Play", [&] { player.Play(); }},
                                                               {"Stop", [&] { player.Stop(); }}}) {
        // The player raises this error itself, before it reaches the device, which is why the
        // recorder's log stays empty below.
        EXPECT_EQ(ErrorOf(action), "No MCI device open") << name;
    }
    EXPECT_TRUE(recorder->calls.empty());
}

// The old device is closed before the new opening is tried, so a failure cannot fall back to the
// music that was playing.
TEST_F(MediaPlayerTest, FailedOpenLeavesNoDeviceOpen) {
    player.FileName = "Morvelan.mid";
    player.Open();
    player.Play();
    // Holds for one opening; the later Open in this test succeeds without resetting it.
    recorder->failNextOpen = "The specified device is not open or is not recognized by MCI";

    EXPECT_EQ(ErrorOf([&] { player.Open(); }),
              "The specified device is not open or is not recognized by MCI");
    EXPECT_FALSE(recorder->IsOpen());
    EXPECT_EQ(recorder->Closes(), 1);
    EXPECT_EQ(ErrorOf([&] { player.Stop(); }), "No MCI device open");
    // The failed opening is logged too, while the refused Stop leaves no entry because it ended in
    // the player.
    EXPECT_EQ(recorder->calls, (Log{"Open Morvelan.mid", "Play", "Close", "Open Morvelan.mid"}));

    // The next opening starts afresh.
    player.Open();
    player.Stop();
    EXPECT_TRUE(recorder->IsOpen());
}

// Unlike a failed Open, a failed Play leaves the device open, so the caller can simply call Play
// again without reopening the file.
TEST_F(MediaPlayerTest, DeviceFailuresReachTheCallerAndKeepTheDeviceOpen) {
    player.FileName = "Morvelan.mid";
    player.Open();
    recorder->FailNext("Play", "device busy");
    EXPECT_EQ(ErrorOf([&] { player.Play(); }), "device busy");
    EXPECT_TRUE(recorder->IsOpen());
    player.Play();
    EXPECT_TRUE(recorder->Playing());
}

TEST(MediaPlayer, DestroyingThePlayerClosesItsDevice) {
    // Declared outside the block so that it can still be asked after the owner and the player are
    // gone.
    ScopedMedia recorder;
    {
        TComponent owner(nullptr);
        // There is no delete here: the owner destroys the player at the end of the block, and that
        // must close the device.
        auto* player = new TMediaPlayer(&owner);
        player->FileName = "Morvelan.mid";
        player->Open();
        player->Play();
    }
    EXPECT_FALSE(recorder->IsOpen());
    EXPECT_EQ(recorder->Closes(), 1);
}

FormValue Ident(const String& text) {
    FormValue v;
    v.kind = FormValue::Kind::Ident;
    v.text = text;
    return v;
}

FormValue Integer(std::int64_t n) {
    FormValue v;
    // The kind is left at its default, which the player takes as a number for Left, Top and Tag.
    v.integer = n;
    return v;
}

// Left, Top, AutoOpen and DeviceType need only be accepted here; Visible and Tag are read back as
// well.
TEST(MediaPlayer, TakesItsFormFileProperties) {
    TMediaPlayer player(nullptr);
    player.Name = "Player";
    player.SetProperty("Left", Integer(240));
    player.SetProperty("Top", Integer(8));
    player.SetProperty("Visible", Ident("False"));
    player.SetProperty("AutoOpen", Ident("False"));
    player.SetProperty("DeviceType", Ident("dtAutoSelect"));
    player.SetProperty("Tag", Integer(3));
    EXPECT_FALSE(player.Visible);
    EXPECT_EQ(player.Tag, 3);

    // AutoOpen and DeviceType are accepted above with one value each; another value raises an
    // error instead of being silently ignored.
    EXPECT_THROW(player.SetProperty("DeviceType", Ident("dtWaveAudio")), EFormError);
    EXPECT_THROW(player.SetProperty("AutoOpen", Ident("True")), EFormError);
    EXPECT_THROW(player.SetProperty("Wait", Ident("True")), EFormError);
}

} // namespace
