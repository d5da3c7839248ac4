/*
 * Registers, finds and instantiates templates by handing each call to the engine current at that
 * moment. No state is held here, so a template is looked up in the engine it was registered with.
 */
#include "platform/engine/Templates.h"

#include "platform/engine/Engine.h"

namespace engine {

void Templates::Register(const std::string& path, std::function<Object*(Object* parent)> builder) {
    Engine::Current().RegisterTemplate(path, std::move(builder));
}
const Template* Templates::Find(std::string_view path) { return Engine::Current().FindTemplate(path); }
std::vector<std::string> Templates::PathsUnder(std::string_view prefix) { return Engine::Current().TemplatePaths(prefix); }
Object* Instantiate(const Template& source, Object* parent) { return Engine::Current().Instantiate(source, parent); }

}  // namespace engine
