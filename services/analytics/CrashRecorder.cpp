#include "services/analytics/CrashRecorder.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kMaxFrames = 64;
constexpr std::string_view kKindPrefix = "kind: ";

// What the handlers need, made before any crash: a signal handler may not allocate.
char reportPath[4096];
char versionText[128];
volatile std::sig_atomic_t reportWritten = 0;
// Room to run the handler when the crash is a stack overflow.
alignas(16) char handlerStack[64 * 1024];

const char* SignalName(int signalNumber) {
    switch (signalNumber) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGBUS: return "SIGBUS";
        default: return "signal";
    }
}

// Only async-signal-safe calls from here on: open, write, close, backtrace_symbols_fd (backtrace
// itself is safe once loaded, which Arm makes sure of).
void WriteText(int file, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(file, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void WriteReport(const char* kind, const char* what) {
    reportWritten = 1;
    const int file = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return;
    WriteText(file, "qelvo crash report\nkind: ");
    WriteText(file, kind);
    WriteText(file, "\nversion: ");
    WriteText(file, versionText);
    WriteText(file, "\n");
    if (what != nullptr) {
        WriteText(file, "what: ");
        WriteText(file, what);
        WriteText(file, "\n");
    }
    WriteText(file, "backtrace:\n");
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, file);
    ::close(file);
}

void OnFatalSignal(int signalNumber) {
    // An abort from the exception handler below has its report already.
    if (reportWritten == 0) WriteReport(SignalName(signalNumber), nullptr);
    // The handler was reset on entry: the signal, raised again, now ends the process as usual.
    ::raise(signalNumber);
}

// One line, so that the report stays readable line by line.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

[[noreturn]] void OnTerminate() {
    std::string what = "std::terminate without an exception";
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::exception& exception) {
            what = OneLine(exception.what());
        } catch (...) {
            what = "an exception of another type";
        }
    }
    WriteReport("exception", what.c_str());
    std::abort();
}

void CopyInto(char* target, std::size_t capacity, std::string_view text) {
    const std::size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

}  // namespace

CrashRecorder::CrashRecorder(std::filesystem::path dataDirectory, std::string buildVersion)
    : dataDirectory(std::move(dataDirectory)), buildVersion(std::move(buildVersion)) {}

std::optional<std::string> CrashRecorder::TakePreviousReport() {
    const std::filesystem::path report = ReportPath();
    std::error_code error;
    if (!std::filesystem::exists(report, error)) return std::nullopt;

    std::string kind = "unknown";
    {
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(kKindPrefix)) {
                kind = OneLine(line.substr(kKindPrefix.size()));
                break;
            }
        }
    }
    std::filesystem::rename(report, ReportedPath(), error);
    if (error) {
        logging::Warning("CrashRecorder > cannot move the crash report {0} aside ({1}); it is not reported",
                         report.string(), error.message());
        return std::nullopt;
    }
    logging::Info("CrashRecorder > the last run ended in a crash ({0}); its report is {1}", kind, ReportedPath().string());
    return kind;
}

void CrashRecorder::Arm() {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (error) logging::Warning("CrashRecorder > no data directory {0}: {1}", dataDirectory.string(), error.message());
    CopyInto(reportPath, sizeof reportPath, ReportPath().string());
    CopyInto(versionText, sizeof versionText, OneLine(buildVersion));
    reportWritten = 0;

    // The first backtrace loads the unwinder; a signal handler must not be the one to do that.
    void* frames[1];
    ::backtrace(frames, 1);

    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int signalNumber : kFatalSignals) ::sigaction(signalNumber, &action, nullptr);
    std::set_terminate(OnTerminate);
}
