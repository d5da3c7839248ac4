#pragma once
// The lobby's screen-shape factors, taken at its first frame: the design is 720 x 1280, and a
// taller or wider screen stretches the lobby by these.

struct LobbyLayout {
    float fX = 1.0f;         // screen width / 720
    float fY = 1.0f;         // screen height / (fX * 1280)
    float fY_Reverse = 1.0f; // (fX * 1280) / screen height
};
