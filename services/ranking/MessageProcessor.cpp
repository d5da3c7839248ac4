/*
 * Splits a payload into messages by looking up each type id among the subscribed readers, which
 * decode the fields and call the handler.
 */
#include "services/ranking/MessageProcessor.h"

#include <cstdio>

#include "platform/log/Log.h"

namespace ranking {

namespace {

std::string IdText(std::uint64_t id) {
    // The prefix, 16 digits and the ending zero need 19 characters.
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(id));
    return text;
}

}  // namespace

int MessageProcessor::ReadAllPackets(ByteView payload, const std::function<bool()>& keepReading) const {
    WireReader in(payload);
    int handled = 0;
    while (in.Remaining() > 0) {
        // Without a keepReading function the payload is read to its end.
        if (handled > 0 && keepReading && !keepReading()) break;
        const std::uint64_t id = in.U64();
        if (!in.Ok()) {
            logging::Error("ranking > a message ends inside its type id; the rest of the answer is dropped");
            break;
        }
        const auto reader = readers.find(id);
        // No length precedes the fields, so a message without a reader cannot be stepped over.
        if (reader == readers.end()) {
            logging::Error("ranking > unknown message type {0}; the rest of the answer is dropped", IdText(id));
            break;
        }
        if (!reader->second(in)) {
            logging::Error("ranking > message {0} is cut short; it and the rest of the answer are dropped", IdText(id));
            break;
        }
        ++handled;
    }
    return handled;
}

}  // namespace ranking
