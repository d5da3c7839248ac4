#pragma once
// Reads a payload message by message: the type id picks the message class, the fields are read
// into a fresh message, and only a whole message reaches its handler. An unknown id or a message
// cut short ends the reading of that payload (with a log line naming the id, never the contents);
// the messages before it stay handled.

#include <cstdint>
#include <functional>
#include <map>

#include "services/ranking/RankingMessages.h"

namespace ranking {

class MessageProcessor {
public:
    template <typename Message>
    void Subscribe(std::function<void(const Message&)> handler) {
        readers[Message::TypeId] = [handler = std::move(handler)](WireReader& in) {
            Message message;
            if (!DecodeFields(in, message)) return false;
            handler(message);
            return true;
        };
    }

    // `keepReading` is asked before each message after the first (a handler may end the exchange).
    // How many messages were handled.
    int ReadAllPackets(ByteView payload, const std::function<bool()>& keepReading = {}) const;

private:
    std::map<std::uint64_t, std::function<bool(WireReader&)>> readers;
};

}  // namespace ranking
