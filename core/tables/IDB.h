#pragma once
// The base of every row type of the packed data tables under "DataBase/".

struct IDB {
    virtual ~IDB() = default;
};
