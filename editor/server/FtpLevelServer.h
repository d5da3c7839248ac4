#pragma once
// The studio's level server: one folder of an FTP server ("00_SaveMap/08_Qelvo/" below the
// login folder). One name list per List, binary transfers, and a store that goes to a temporary
// name first and is renamed to the stage's name only once the server has the whole file.

#include <string>

#include "editor/server/LevelServer.h"
#include "platform/net/FtpClient.h"

class FtpLevelServer : public LevelServer {
public:
    static constexpr const char* kDefaultFolder = "00_SaveMap/08_Qelvo/";

    FtpLevelServer(net::FtpClient client, std::string folder = kDefaultFolder);

    std::string Describe() const override;
    LevelServerListing List() override;
    LevelServerFile Fetch(const std::string& fileName) override;
    LevelServerResult Store(const std::string& fileName, const std::string& bytes) override;

private:
    // The failure as a designer reads it, logged; notes once when the login crossed in the clear.
    LevelServerResult Failure(const std::string& doing, const net::FtpAnswer& answer,
                              const std::string& outcome = "") const;
    void NoteUnsecured(const net::FtpAnswer& answer) const;

    net::FtpClient client;
    std::string folder;
};
