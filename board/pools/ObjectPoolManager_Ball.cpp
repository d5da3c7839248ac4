#include "board/pools/ObjectPoolManager_Ball.h"

#include <vector>

void ObjectPoolManager_Ball::DeleteObject(std::string_view filePath, std::string_view fileName) {
    // The launcher balls' names as the game has always spared them.
    static const std::vector<std::string_view> spared{"ball_firstdown (Instance)", "ball_refelct (Instance)",
                                                      "ball_waiting (Instance)"};
    pools.DeletePool(filePath, fileName, spared);
}
