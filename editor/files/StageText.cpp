#include "editor/files/StageText.h"

#include "platform/log/Log.h"

// Stand-in until the stage text is built.
std::string WriteStageText(const BoardSnapshot&, BoardFamily) {
    logging::Warning("Editor.StageText > the writer is not built yet");
    return {};
}

StageTextRead ReadStageText(std::string_view) {
    StageTextRead read;
    read.error = "the reader is not built yet";
    return read;
}
