#include "editor/generator/LineHpCurve.h"

#include "platform/log/Log.h"

// Stand-in until the curve is built.
int GetFirstHP(EditorRandom&, int) { return 50; }
void SetBlockHP(EditorSession&, const MapXML_Schema& row, bool) {
    logging::Warning("Editor.Curve > the hit-point curve is not built yet (stage {0})", row.Stage);
}
