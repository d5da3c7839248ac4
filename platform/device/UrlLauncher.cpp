/*
 * Checks links, builds mail links and starts the desktop's opener as a separate process. Open runs
 * the link through IsOpenableUrl, looks for a display with HasDesktop, then passes the program
 * name and the URL as separate arguments to the launch function, LaunchDetached by default.
 * LaunchDetached forks twice and waits until the exec has succeeded or failed, not until the
 * opener finishes.
 */
#include "platform/device/UrlLauncher.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/log/Log.h"

namespace device {
namespace {

constexpr std::size_t kMaxUrlLength = 8192;

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t index = 0; index < prefix.size(); ++index) {
        if (std::tolower(static_cast<unsigned char>(text[index])) != prefix[index]) return false;
    }
    return true;
}

// The scheme alone: the rest of a link may carry ids that logs do not keep.
std::string_view SchemeOf(std::string_view url) { return url.substr(0, url.find(':')); }

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (char character : url) {
        const auto byte = static_cast<unsigned char>(character);
        // Compared as unsigned: a signed char would make UTF-8 bytes negative and refuse them as
        // control characters.
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    for (std::string_view web : {"http://", "https://"}) {
        if (StartsWithNoCase(url, web)) {
            const std::string_view rest = url.substr(web.size());
            return !rest.empty() && rest.front() != '/';
        }
    }
    // 7 is the length of "mailto:", so something must follow it.
    return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) != 0 || character == '-' || character == '.' || character == '_' || character == '~' ||
            keep.find(character) != std::string_view::npos) {
            encoded.push_back(character);
        } else {
            // Works on bytes, so a multi-byte character gives several escapes: byte 0xC3 has high
            // half 12 and low half 3 and becomes "%C3".
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0f]);
        }
    }
    return encoded;
}

std::string MailToUrl(std::string_view address, std::string_view subject, std::string_view body) {
    std::string url = "mailto:" + PercentEncode(address, "@+");
    // The first field present takes '?' and a second takes '&', so a body without a subject still
    // starts with '?'. An '&' inside either text is encoded as "%26" and cannot start a new field.
    char separator = '?';
    if (!subject.empty()) {
        url += separator + std::string("subject=") + PercentEncode(subject);
        separator = '&';
    }
    if (!body.empty()) url += separator + std::string("body=") + PercentEncode(body);
    return url;
}

bool LaunchDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    // Built before the fork because allocating memory is not async-signal-safe. The pointers
    // borrow from arguments, which must stay unchanged until the exec.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls until exec. The middle child exits at once, so the opener is
        // adopted by init and never left as a zombie of the game.
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        // The exit code tells the parent whether the second fork worked. _exit skips the exit
        // handlers and stream buffers copied from the parent.
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
        }
        // Returns only on failure, so the lines after it run only when the program could not be
        // started.
        execvp(argv[0], argv.data());
        const int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    // The parent's own write end has to go first, or the read below would never see the end of the
    // pipe after a successful exec.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got = 0;
    // Blocks until the grandchild writes its errno (got > 0) or the exec closes the last write end
    // (got is 0).
    do {
        got = read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!forked || got > 0) {
        logging::Warning("Device > cannot start {0}: {1}", arguments[0], got > 0 ? std::strerror(execError) : "fork failed");
        return false;
    }
    return true;
}

UrlLauncher::UrlLauncher(Launch launcher, EnvironmentLookup lookup)
    : launch(std::move(launcher)), environment(std::move(lookup)) {}

bool UrlLauncher::HasDesktop() const {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        // A variable that is set but empty counts as no display.
        const std::optional<std::string> value = environment(variable);
        if (value && !value->empty()) return true;
    }
    return false;
}

bool UrlLauncher::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        logging::Warning("Device > link refused: only http, https and mailto links are opened ({0} characters)", url.size());
        return false;
    }
    if (!HasDesktop()) {
        logging::Info("Device > no desktop to open a {0} link on; nothing opened", SchemeOf(url));
        return false;
    }
    logging::Info("Device > opening a {0} link", SchemeOf(url));
    return launch({"xdg-open", std::string(url)});
}

}  // namespace device
