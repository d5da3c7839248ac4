#pragma once
// Object templates: builder functions registered by path ("Prefab/Unit/NewBall/Ball"). Instantiate
// builds a fresh, independent copy named after the template with "(Clone)" appended.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

struct Template {
    std::string path;
    std::string name;  // the last part of the path
    // Makes the tree under `parent` (nullptr: a root of the active scene) and returns its root.
    std::function<Object*(Object* parent)> builder;
};

class Templates {
public:
    // Registering a path again replaces its builder.
    static void Register(const std::string& path, std::function<Object*(Object* parent)> builder);
    static const Template* Find(std::string_view path);
    // The registered paths under `prefix` ("Prefab/UI/"), in alphabetical order.
    static std::vector<std::string> PathsUnder(std::string_view prefix);
};

// nullptr (with a log line) when the builder makes nothing.
Object* Instantiate(const Template& source, Object* parent = nullptr);

}  // namespace engine
