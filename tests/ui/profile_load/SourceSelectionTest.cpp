// Where the start's profile comes from, for every answer the device and the games service can give:
// which profile is played, whether the device record is written by the load, whether a later save
// reaches the saved game (never after a start that could not look into it), and that the loader
// always ends with the profile ready.

#include "tests/ui/profile_load/LoadWorld.h"

#include <functional>

#include "core/profile/CloudSnapshotGuard.h"

namespace {

using games::RequestStatus;
using games::SignInStatus;
using profile_load::LoadWorld;

const ByteCodec::Bytes damagedRecord{1, 0, 0};  // ends inside its first counter

// One start to play: script sets the fresh world up before the loader runs, and the other fields
// are what must hold afterwards. The level also stands for the carats, since both helpers below
// pair a level with a hundred times as many: 7 with 700, 12 with 1200, and 0 with 0 for a new
// profile.
struct Case {
    const char* name;
    std::function<void(LoadWorld&)> script;
    ProfileSource source;
    int level;                // of the profile played: 7 the device record, 12 the snapshot, 0 a new one
    // True in exactly the rows that play the snapshot. A first run leaves the device record as it
    // was, so the next start can still tell that nothing was decided.
    bool recordWritten;       // the load stored the profile it played as "SaveData"
    bool cloudAsked;          // the saved game was opened
    // False where the start could not learn what the saved game holds, true where it looked, even
    // if it found nothing or unusable text. The two kinds of first run differ in this field.
    bool laterSaveReachesCloud;
};

void WithRecord(LoadWorld& w) { w.StoreRecord(LoadWorld::Record(7, 20, 700)); }
void WithSnapshot(LoadWorld& w) { w.PutInCloud(LoadWorld::SnapshotText(12, 30, 1200)); }

// Each row starts from LoadWorld's defaults, online and signed in with no record and an empty
// saved game, so a script states only what differs.
const Case cases[] = {
    {"a device record (the saved game is not looked at)",
     [](LoadWorld& w) { WithRecord(w); WithSnapshot(w); }, ProfileSource::Record, 7, false, false, true},
    {"no internet", [](LoadWorld& w) { w.device.online = false; WithSnapshot(w); }, ProfileSource::FirstRun, 0, false,
     false, false},
    {"signed in, with a snapshot", WithSnapshot, ProfileSource::Snapshot, 12, true, true, true},
    {"signed in, the saved game empty", [](LoadWorld&) {}, ProfileSource::FirstRun, 0, false, true, true},
    {"the saved game does not open",
     [](LoadWorld& w) { WithSnapshot(w); w.service.openAnswer = RequestStatus::Failed; }, ProfileSource::FirstRun, 0,
     false, true, false},
    {"the saved game does not read",
     [](LoadWorld& w) { WithSnapshot(w); w.service.readAnswer = RequestStatus::Failed; }, ProfileSource::FirstRun, 0,
     false, true, false},
    {"signed out, the sign-in refused",
     [](LoadWorld& w) {
         // The snapshot is there although it must not be played: a first run in this row shows
         // that the load went without it.
         WithSnapshot(w);
         w.SignedIn(false);
         w.service.interactiveSignInAnswer = SignInStatus::Canceled;
     },
     ProfileSource::FirstRun, 0, false, false, false},
    {"signed out, the sign-in accepted",
     [](LoadWorld& w) {
         WithSnapshot(w);
         // The interactive answer stays at the service's default, and this row relies on that
         // default being an acceptance.
         w.SignedIn(false);
     },
     ProfileSource::Snapshot, 12, true, true, true},
    {"a snapshot that is not JSON", [](LoadWorld& w) { w.PutInCloud("{\"level\":"); }, ProfileSource::FirstRun, 0,
     false, true, true},
    {"the games service busy for over 30 s",
     [](LoadWorld& w) {
         WithSnapshot(w);
         // The component holds isProcessing up again on every frame once isGoogleLoad is set, so
         // clearing the flag once does not free the service and the loader has to give up by
         // itself.
         w.world.Build([] { engine::CreateObject("Saver")->AddComponent<profile_load::BusyGamesService>(); });
     },
     ProfileSource::FirstRun, 0, false, true, false},
    {"the read never answered",
     [](LoadWorld& w) {
         WithSnapshot(w);
         // Read then drops the answer callback without calling it, unlike the failed read above,
         // which does answer. Only a time limit in the loader can end this wait.
         w.service.answerReads = false;
     },
     ProfileSource::FirstRun, 0, false, true, false},
    {"a damaged record, with a snapshot",
     [](LoadWorld& w) {
         w.store.SetBytes(LoadWorld::recordKey, damagedRecord);
         WithSnapshot(w);
     },
     ProfileSource::Snapshot, 12, true, true, true},
    {"a damaged record, the saved game empty",
     [](LoadWorld& w) { w.store.SetBytes(LoadWorld::recordKey, damagedRecord); }, ProfileSource::FirstRun, 0, false,
     true, true},
};

TEST(SourceSelectionTest, EachStartPlaysTheRightProfileAndGuardsTheSavedGame) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWorld w;
        c.script(w);
        // Taken after the script and before the loader, so that a difference later on can only
        // come from the load.
        const prefs::Bytes recordBefore = w.store.GetBytes(LoadWorld::recordKey);
        const int frames = w.RunLoader();

        Account& profile = LoadWorld::Profile();
        EXPECT_TRUE(profile.isLoadDelay);
        // The limit is 2400 frames, below the 4000 at which RunLoader stops by itself, so a loader
        // that ends but waits too long fails here.
        EXPECT_LT(frames, 40 * 60) << "every wait has an end";
        EXPECT_EQ(profile.profileSource, c.source);
        EXPECT_EQ(profile.lastclearstage, c.level);
        EXPECT_EQ(profile.m_myqelvo, c.level * 100);
        EXPECT_EQ(profile.m_firstAttendance, c.source == ProfileSource::FirstRun);
        EXPECT_EQ(w.Called("Open"), c.cloudAsked);
        // This has to come before the later save below, which clears the recorded calls and may
        // commit.
        EXPECT_FALSE(w.Called("Commit")) << "the load itself never writes the saved game";

        const prefs::Bytes recordAfter = w.store.GetBytes(LoadWorld::recordKey);
        EXPECT_EQ(recordAfter != recordBefore, c.recordWritten);
        if (c.recordWritten) {
            EXPECT_EQ(w.StoredRecord().record, SaveDataUtility::MakeRecord(profile));
        }
        // Picks out the rows with the damaged record by its bytes. Those bytes must survive under
        // a key of their own, even where the snapshot's record takes their place.
        if (recordBefore == damagedRecord) {
            EXPECT_EQ(w.store.GetBytes(SaveDataUtility::DamagedKey(LoadWorld::recordKey)), damagedRecord);
        }

        // Read before the later save, so it shows the mark as the load left it.
        EXPECT_EQ(CloudSnapshotGuard::IsUnverified(), !c.laterSaveReachesCloud);
        // The helper signs the service in first. In the row with the refused sign-in a missing
        // commit is therefore due to the mark and not to being signed out.
        EXPECT_EQ(w.LaterSaveReachesTheCloud(), c.laterSaveReachesCloud);
        EXPECT_EQ(w.StoredRecord().record.level, c.level) << "a later save stores the profile played";
    }
}

TEST(SourceSelectionTest, TheLoadingOverlayIsUpWhileTheCloudIsReadAndClosedByTheStartScene) {
    LoadWorld w;
    WithSnapshot(w);
    w.RunLoader();
    EXPECT_TRUE(LoadWorld::Profile().m_isloadpanelon);
    // The loader leaves the overlay up when its routine ends, so whoever ran it has to make this
    // call.
    w.loaderHost->loader.CloseOverlay();
    EXPECT_FALSE(LoadWorld::Profile().m_isloadpanelon);
}

TEST(SourceSelectionTest, ASnapshotThatDoesNotReadIsKeptBeforeTheFirstSaveReplacesIt) {
    LoadWorld w;
    w.PutInCloud("{\"level\":");
    w.RunLoader();
    // Checked before the later save, which shows that the load itself put the text aside while the
    // cloud still held it.
    EXPECT_EQ(w.store.GetString(SaveDataUtility::UnreadableSnapshotKey), "{\"level\":");
    EXPECT_TRUE(w.LaterSaveReachesTheCloud());
}

TEST(SourceSelectionTest, NothingIsStoredBeforeTheLoadHasDecided) {
    LoadWorld w;
    WithSnapshot(w);
    // The frame step saves the profile every frame; until the snapshot is in, nothing may land.
    struct Saver : engine::Component {
        // Tries to save on each frame until the profile is ready and counts the saves that report
        // success. After that it stays idle, so it cannot be the one that stores the record
        // checked at the end.
        void OnFrame() override {
            if (!Account::Instance()->isLoadDelay && SaveDataUtility::Save(*Account::Instance())) ++earlySaves;
        }
        int earlySaves = 0;
    };
    Saver* saver = nullptr;
    // Built before RunLoader adds the loader's object, so the attempts cover the load from its
    // first frame.
    w.world.Build([&saver] { saver = engine::CreateObject("Saver")->AddComponent<Saver>(); });
    w.RunLoader();
    EXPECT_EQ(saver->earlySaves, 0);
    EXPECT_EQ(w.StoredRecord().record.level, 12);
}

}  // namespace
