#pragma once
// The ranking request that waits for its connection (Account::m_Server_ConnectType). Only one waits
// at a time: a newer request takes the place of the one before.

enum class Server_ConnectType : int {
    None = 0,
    CreateNickname = 1,
    SendReflashData = 2,   // the progress report after a cleared stage
    RequestRankList = 3,   // the rank list the player asked for
    RequestRankList2 = 4,  // the silent rank-list refresh
    VersionCheck_CreateNickname = 5,
    VersionCheck_SendReflashData = 6,
    VersionCheck_RequestRankList = 7,
    First_VersionCheck = 8,  // the start-up version check
};
