// A purchase in a child process that is killed (SIGKILL) at chosen points; new starts in the same
// data folder must neither lose the carats and the report nor give anything twice. The phone's
// store is played by a file in the folder: a paid purchase stays there until the game's
// ProcessPurchase has returned, and the store hands it over again at the next start.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/time/DateTime.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "services/store/StoreManager.h"
#include "tests/services/purchaseflows/InstantPurchaseService.h"
#include "tests/services/purchaseflows/KillingPreferenceStore.h"
#include "tests/services/purchaseflows/PurchaseFlowFixture.h"

namespace purchaseflows {
namespace {

namespace fs = std::filesystem;
using Scheme = PurchaseServerProcess::Scheme;
using Clock = std::chrono::steady_clock;

const StoreProduct kBought = Delivered("carat300", 77);

class DataFolder {
public:
    DataFolder() {
        char pattern[] = "/tmp/qelvo-purchase-kill-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string Prefs() const { return path + "/prefs.sqlite"; }
    // The phone's store: "paid" once it took the player's money, then each unconsumed purchase.
    std::string Store() const { return path + "/phone-store"; }

    std::string path;
};

// Written whole or not at all (a rename), so a kill leaves the one before or the one after.
void KeepUnconsumed(const DataFolder& folder, const std::vector<StoreProduct>& unconsumed) {
    const std::string next = folder.Store() + ".next";
    {
        std::ofstream out(next, std::ios::trunc);
        out << "paid\n";
        for (const StoreProduct& product : unconsumed) out << product.id << '\n' << product.receipt << '\n';
    }
    fs::rename(next, folder.Store());
}

bool Paid(const DataFolder& folder) { return fs::exists(folder.Store()); }

std::vector<StoreProduct> ReadUnconsumed(const DataFolder& folder) {
    std::vector<StoreProduct> unconsumed;
    std::ifstream in(folder.Store());
    std::string paid;
    std::getline(in, paid);
    StoreProduct product;
    while (std::getline(in, product.id) && std::getline(in, product.receipt)) {
        product.availableToPurchase = true;
        unconsumed.push_back(product);
    }
    return unconsumed;
}

// One run of the game in the folder: the start (the store hands over what is unconsumed, the
// pending reports are sent again) and, with `buy`, the purchase of kBought, killed right after
// its write number `killAfterWrite` (none when 0). Runs in a child; its exit status is the number
// of writes the purchase made.
[[noreturn]] void RunGame(const DataFolder& folder, const std::string& url, bool buy, int killAfterWrite) {
    int status = 255;
    {
        engine::testing::TestEngine world;
        std::unique_ptr<prefs::SqlitePreferenceStore> file = prefs::SqlitePreferenceStore::Open(folder.Prefs(), nullptr);
        if (file) {
            KillSwitch killSwitch{false, killAfterWrite, 0};
            KillingPreferenceStore store(*file, killSwitch);
            prefs::SetCurrent(&store);
            Account account;
            account.LoadStoredProfile(DateTime::Now());
            net::CurlHttpClient http;
            BillingMgr billing(http, url, std::string(kPackage), ShortLimits());
            PurchaseReportResend::Install(&billing);
            InstantPurchaseService service({{kBought, kBought}});
            service.unconsumed = ReadUnconsumed(folder);
            service.onUnconsumedChanged = [&folder, &killSwitch](const std::vector<StoreProduct>& unconsumed) {
                KeepUnconsumed(folder, unconsumed);
                killSwitch.Wrote();
            };
            StoreManager storeManager(service, billing);
            ServiceUpkeep().LoadData_purchase();
            storeManager.Initialize({kBought.id}, {});
            killSwitch.armed = true;
            if (buy) storeManager.Purchase(kBought.id, [](bool) {});
            status = killSwitch.writes;
            prefs::SetCurrent(nullptr);
        }
    }
    _exit(status);
}

// The exit status of a child, killed after `killAfter` returns true (polled), or left to finish.
int RunChild(const DataFolder& folder, const std::string& url, bool buy,
             const std::function<bool()>& killAfter = {}, int killAfterWrite = 0) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) RunGame(folder, url, buy, killAfterWrite);
    if (child < 0) throw std::runtime_error("fork");
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline || (killAfter && killAfter())) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return status;
}

// The carats of the profile stored in the folder (a fresh profile's when none is stored).
int StoredCarats(const DataFolder& folder) {
    engine::testing::TestEngine world;
    std::unique_ptr<prefs::SqlitePreferenceStore> store = prefs::SqlitePreferenceStore::Open(folder.Prefs(), nullptr);
    if (!store) throw std::runtime_error("the data folder's store does not open");
    prefs::SetCurrent(store.get());
    int carats = 0;
    {
        Account account;
        account.LoadStoredProfile(DateTime::Now());
        carats = account.m_myqelvo;
    }
    prefs::SetCurrent(nullptr);
    return carats;
}

int FreshCarats() {
    engine::testing::TestEngine world;
    return Account().m_myqelvo;
}

class PurchaseKillFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new PurchaseServerProcess(Scheme::Http); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    // Buys in a child killed when `killAfter` says, then starts twice more; checks that the carats
    // were given once if the store took the money (never otherwise) and the server has the report.
    void BuyKilledThenStartAgain(const std::function<bool()>& killAfter, const nlohmann::json& knobs = {},
                                 int killAfterWrite = 0) {
        DataFolder folder;
        server->Reset();
        if (!knobs.empty()) server->SetKnobs(knobs);
        const int bought = RunChild(folder, server->BaseUrl(), true, killAfter, killAfterWrite);
        if (killAfterWrite > 0) {
            ASSERT_TRUE(WIFSIGNALED(bought)) << "the purchase made fewer writes than " << killAfterWrite;
        }
        server->Command({{"cmd", "reset"}, {"records", false}});  // answers at once from now on
        const bool paid = Paid(folder);
        EXPECT_EQ(RunChild(folder, server->BaseUrl(), false), 0);
        const int afterOneStart = StoredCarats(folder);
        const std::size_t requests = server->Requests("purchasePlaystore").size();
        EXPECT_EQ(RunChild(folder, server->BaseUrl(), false), 0);

        EXPECT_EQ(afterOneStart, fresh + (paid ? 300 : 0)) << "paid: " << paid;
        EXPECT_EQ(StoredCarats(folder), afterOneStart) << "a second start gave again";
        EXPECT_EQ(server->Requests("purchasePlaystore").size(), requests) << "a report was left after the start";
        EXPECT_TRUE(ReadUnconsumed(folder).empty());
        EXPECT_EQ(server->AcceptedReports() > 0, paid);
    }

    // True once the server's log holds an entry matching `where`.
    static std::function<bool()> WhenLogged(const nlohmann::json& where) {
        return [where] { return !server->Command({{"cmd", "log"}, {"where", where}})["entries"].empty(); };
    }

    static PurchaseServerProcess* server;
    const int fresh = FreshCarats();
};
PurchaseServerProcess* PurchaseKillFlowTest::server = nullptr;

// A purchase killed after its report was written down was once given again by the resend at the
// next start (the profile save and the report's clean-up were two writes) and again when the
// phone's store handed the unfinished purchase over (nothing recognised its token).
TEST_F(PurchaseKillFlowTest, ARunThatIsNotKilledGivesOnce) {
    BuyKilledThenStartAgain({});
}

// Each write of a purchase (the store's "paid", the waiting report, the profile with the carats,
// the report's clean-up, the store's "complete"...) is a state a kill can leave on the device.
TEST_F(PurchaseKillFlowTest, KilledRightAfterEachWriteOfThePurchase) {
    DataFolder reference;
    server->Reset();
    const int status = RunChild(reference, server->BaseUrl(), true);
    ASSERT_TRUE(WIFEXITED(status));
    const int writes = WEXITSTATUS(status);
    ASSERT_GE(writes, 3);  // paid, the waiting report, the profile: at the least
    for (int write = 1; write <= writes; ++write) {
        SCOPED_TRACE("killed after write " + std::to_string(write) + " of " + std::to_string(writes));
        BuyKilledThenStartAgain({}, {}, write);
    }
}

TEST_F(PurchaseKillFlowTest, KilledWhileTheServerHoldsTheReport) {
    BuyKilledThenStartAgain(WhenLogged({{"type", "request"}, {"endpoint", "purchasePlaystore"}}),
                            {{"delay", 30}});
}

TEST_F(PurchaseKillFlowTest, KilledRightAfterTheServerAnswered) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        BuyKilledThenStartAgain(WhenLogged({{"type", "answer"}, {"sent", true}}));
    }
}

TEST_F(PurchaseKillFlowTest, KilledWhileTheServerRefusesTheReport) {
    BuyKilledThenStartAgain(WhenLogged({{"type", "answer"}, {"sent", true}}), {{"result", 1}});
}

// Kills spread over the whole run, measured on one that is not killed: each lands somewhere in the
// start, the purchase, the report, the grant, the saves or the clean-up.
TEST_F(PurchaseKillFlowTest, KilledAtTimesSpreadOverThePurchase) {
    DataFolder reference;
    server->Reset();
    const auto started = Clock::now();
    ASSERT_TRUE(WIFEXITED(RunChild(reference, server->BaseUrl(), true)));
    const auto whole = Clock::now() - started;
    constexpr int kSteps = 16;
    for (int step = 1; step < kSteps; ++step) {
        SCOPED_TRACE(step);
        const auto killAt = whole * step / kSteps;
        const auto from = std::make_shared<Clock::time_point>();
        bool first = true;
        BuyKilledThenStartAgain([from, killAt, first]() mutable {
            if (first) {
                *from = Clock::now();
                first = false;
            }
            return Clock::now() - *from >= killAt;
        });
    }
}

}  // namespace
}  // namespace purchaseflows
