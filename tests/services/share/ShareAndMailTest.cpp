// The support mail and the share: the exact link the desktop's opener gets (one argument, no
// shell), the escaping of every part, and the invitation text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/DesktopDevice.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "services/share/EmailButton.h"
#include "services/share/ShareSheet.h"
#include "services/share/SharingButton.h"

namespace {

// Keeps a copy of each request for the test to read later and reports each share as done.
class RecordingShareSheet : public ShareSheet {
public:
    bool Share(const ShareRequest& request) override {
        requests.push_back(request);
        return true;
    }
    std::vector<ShareRequest> requests;
};

// The real desktop device, with a desktop to open links on and an opener that only records.
class ShareAndMailTest : public ::testing::Test {
protected:
    // The services get pointers to this fixture's members, so the destructor takes every one of
    // them back before those members are gone.
    ShareAndMailTest() {
        configuration.Set("support.email", "support@varokgames.com");
        configuration.Set("store.appUrl", "https://play.google.com/store/apps/details?id=com.varokgames.qelvo");
        settings::SetCurrent(&configuration);
        device::SetCurrent(&device);
        text::SetCurrentLocalization(&texts);
        // One row for each key, one column for each language, separated by tabs. The doubled
        // backslash puts a literal \n, two characters, into the table; loading turns it into a
        // real line break, which shows up as %0A in the links below.
        texts.LoadText(
            "KEY\tUS\tKR\n"
            "maildetail\tTell us what happened:\\n\\n\t문의 내용을 적어 주세요:\\n\\n\n"
            "sharename\tQelvo\t켈보\n"
            "sharemessage2\tBreak bricks with me!\t함께 벽돌을 깨 봐요!\n");
    }
    ~ShareAndMailTest() override {
        ShareSheet::Install(nullptr);
        text::SetCurrentLocalization(nullptr);
        device::SetCurrent(nullptr);
        settings::SetCurrent(nullptr);
    }

    std::vector<std::vector<std::string>> launches;
    settings::Settings configuration;
    // The first function stands in for starting a program: it keeps the argument list and reports
    // success. The second stands in for the environment and knows only DISPLAY, so the outcome
    // doesn't depend on the machine the test runs on.
    device::DesktopDevice device{&configuration,
                                 device::UrlLauncher(
                                     [this](const std::vector<std::string>& arguments) {
                                         launches.push_back(arguments);
                                         return true;
                                     },
                                     [](const std::string& name) -> std::optional<std::string> {
                                         if (name == "DISPLAY") return ":0";
                                         return std::nullopt;
                                     })};
    text::Localization texts;
};

// Only letters, digits and - . _ ~ stay as they are; anything else is written byte by byte as %XX.
// A space becomes %20 and not +, and a Korean letter gives three groups because it takes three
// bytes in UTF-8. Escaped & and = cannot start a new parameter, nor can an escaped line break
// start a new header.
TEST(EscapeURL, EveryPartStaysOneParameter) {
    struct Row {
        const char* text;
        const char* escaped;
    };
    const Row rows[] = {
        {"Bug Report", "Bug%20Report"},
        {"a+b", "a%2Bb"},
        {"x&cc=evil@example.com", "x%26cc%3Devil%40example.com"},
        {"?#%", "%3F%23%25"},
        {"한", "%ED%95%9C"},
        {"line\r\nBcc: a@b.c", "line%0D%0ABcc%3A%20a%40b.c"},
        {"-._~Az09", "-._~Az09"},
    };
    for (const Row& row : rows) EXPECT_EQ(EmailButton::EscapeURL(row.text), row.escaped) << row.text;
}

// The subject is the same for both languages, although the table has a Korean game name; only the
// body follows the language.
TEST_F(ShareAndMailTest, SupportMailOpensTheExactLink) {
    EmailButton().OnClickEvent();
    texts.SetLanguage("KR");
    EmailButton().OnClickEvent();

    const std::string subject = "%5BAOS%5D%20Qelvo%20-%20Bug%20Report%20%2F%20Other%20Inquiries";
    ASSERT_EQ(launches.size(), 2u);
    // Two arguments, the opener and the whole link. The link is passed as one piece, so nothing in
    // it is split or interpreted on the way.
    EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", "mailto:support@varokgames.com?subject=" + subject +
                                                                     "&body=Tell%20us%20what%20happened%3A%0A%0A"}));
    EXPECT_EQ(launches[1][1], "mailto:support@varokgames.com?subject=" + subject + "&body=" +
                                  EmailButton::EscapeURL("문의 내용을 적어 주세요:\n\n"));
}

// The text holds both ways of adding a recipient, an extra parameter and a line break with a
// header. Each must come out escaped inside the body.
TEST_F(ShareAndMailTest, ABodyThatTriesToAddHeadersStaysTheBody) {
    texts.LoadText("KEY\tUS\nmaildetail\thi&cc=evil@example.com\\nBcc: x@y.z\n");
    EmailButton().OnClickEvent();
    ASSERT_EQ(launches.size(), 1u);
    const std::string& url = launches[0][1];
    // The first and the last & are the same one, so the link has just the separator that the
    // button itself wrote.
    EXPECT_EQ(url.find('&'), url.rfind('&')) << url;  // only the one before "body="
    EXPECT_EQ(url.find('\n'), std::string::npos);
    EXPECT_EQ(url.substr(url.find("&body=")), "&body=hi%26cc%3Devil%40example.com%0ABcc%3A%20x%40y.z");
}

TEST_F(ShareAndMailTest, NoSupportAddressOpensNothing) {
    // An empty address must stop the click before the opener is called, not open a mail to nobody.
    configuration.Set("support.email", "");
    EmailButton().OnClickEvent();
    EXPECT_TRUE(launches.empty());
}

// The name serves as both subject and title, in the chosen language. The text is the message, one
// line break and the store link from the settings, all unescaped, because a share sheet takes
// plain text.
TEST_F(ShareAndMailTest, InvitationIsTheMessageALineBreakAndTheStoreLink) {
    RecordingShareSheet sheet;
    ShareSheet::Install(&sheet);
    texts.SetLanguage("KR");
    SharingButton().shareText();

    ASSERT_EQ(sheet.requests.size(), 1u);
    const ShareRequest& request = sheet.requests[0];
    EXPECT_EQ(request.chooserTitle, "Share Via");
    EXPECT_EQ(request.mimeType, "text/plain");
    EXPECT_EQ(request.subject, "켈보");
    EXPECT_EQ(request.title, "켈보");
    EXPECT_EQ(request.text, "함께 벽돌을 깨 봐요!\nhttps://play.google.com/store/apps/details?id=com.varokgames.qelvo");
}

// No sheet is installed here, so the share falls back to the desktop's opener. The same request
// becomes a mailto link with nothing before the question mark, and now every part is escaped: the
// line break as %0A, the store link's own ? and = as %3F and %3D.
TEST_F(ShareAndMailTest, DesktopSharesThroughANewMailWithoutAddressee) {
    SharingButton().shareText();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0][1],
              "mailto:?subject=Qelvo&body=Break%20bricks%20with%20me%21%0A"
              "https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.varokgames.qelvo");
}

}  // namespace
