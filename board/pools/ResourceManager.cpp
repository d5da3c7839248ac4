/*
 * Turns "folder/name" keys into loaded resources and remembers the outcome of the first load. Each
 * loader hands back a type-erased pointer, so one map can hold templates, texts and bytes; the
 * type stored beside it tells ResourceManager::Load whether the cast back is allowed.
 */
#include "board/pools/ResourceManager.h"

#include "platform/engine/Assets.h"

// The aliasing constructor with an empty owner yields a pointer that reaches the template but owns
// nothing, so dropping the cache entry deletes nothing.
std::shared_ptr<const void> ResourceLoader<engine::Template>::Load(const std::string& key) {
    const engine::Template* found = engine::Templates::Find(key);
    if (found == nullptr) return nullptr;
    // The engine owns its templates; the cache only points at them (both end with the engine).
    return std::shared_ptr<const void>(std::shared_ptr<const void>(), found);
}

std::shared_ptr<const void> ResourceLoader<TextAsset>::Load(const std::string& key) {
    if (!engine::Assets::Exists(key)) return nullptr;
    std::optional<std::string> text = engine::Assets::ReadText(key);
    if (!text) return nullptr;
    return std::make_shared<const TextAsset>(TextAsset{std::move(*text)});
}

std::shared_ptr<const void> ResourceLoader<ByteAsset>::Load(const std::string& key) {
    if (!engine::Assets::Exists(key)) return nullptr;
    std::optional<std::vector<std::uint8_t>> bytes = engine::Assets::ReadBytes(key);
    if (!bytes) return nullptr;
    return std::make_shared<const ByteAsset>(ByteAsset{std::move(*bytes)});
}

void ResourceManager::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

// The type of the first request is stored even when its load failed. Returned references stay
// valid while entries are added, as map nodes do not move.
const ResourceManager::Entry& ResourceManager::Resolve(std::string_view filePath, std::string_view fileName,
                                                       const std::type_info& type, Loader loader) {
    std::string key;
    key.reserve(filePath.size() + 1 + fileName.size());
    key.append(filePath).append("/").append(fileName);
    auto known = resources.find(std::string_view(key));
    if (known != resources.end()) return known->second;
    std::shared_ptr<const void> loaded = loader(key);
    return resources.emplace(std::move(key), Entry{std::type_index(type), std::move(loaded)}).first->second;
}
