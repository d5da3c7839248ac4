#pragma once
// ResourceManager: loads a template or an asset by folder path and name once and keeps it for the
// rest of the run, also when nothing was found: a resource missing once stays missing, and a key
// first loaded as one type yields none when asked for as another.
//
//   const engine::Template* brick = ResourceManager::Load<engine::Template>("Prefab/Unit/Brick", "Brick0");
//   const TextAsset* table = ResourceManager::Load<TextAsset>("Table", "String");
//
// Types: engine::Template (templates registered by path), TextAsset and ByteAsset (files under the
// asset roots). The cache lives on a kept scene object, so it ends with its engine.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Templates.h"

struct TextAsset {
    std::string text;
};

struct ByteAsset {
    std::vector<std::uint8_t> bytes;
};

// How a type is loaded from the key "folder/name"; none when there is nothing at that key.
template <typename T>
struct ResourceLoader;

template <>
struct ResourceLoader<engine::Template> {
    static std::shared_ptr<const void> Load(const std::string& key);
};
template <>
struct ResourceLoader<TextAsset> {
    static std::shared_ptr<const void> Load(const std::string& key);
};
template <>
struct ResourceLoader<ByteAsset> {
    static std::shared_ptr<const void> Load(const std::string& key);
};

class ResourceManager : public Singleton<ResourceManager> {
public:
    template <typename T>
    static const T* Load(std::string_view filePath, std::string_view fileName) {
        const Entry& entry = Instance()->Resolve(filePath, fileName, typeid(T), &ResourceLoader<T>::Load);
        if (entry.type != std::type_index(typeid(T))) return nullptr;
        return static_cast<const T*>(entry.resource.get());
    }

    void OnCreate() override;

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<const void> resource;  // empty when the load found nothing
    };
    using Loader = std::shared_ptr<const void> (*)(const std::string& key);

    const Entry& Resolve(std::string_view filePath, std::string_view fileName, const std::type_info& type,
                         Loader loader);

    std::map<std::string, Entry, std::less<>> resources;
};
