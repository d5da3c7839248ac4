/*
 * Each popup test gets its own scene with a UI root, the registered popup templates and the loaded
 * text table, then creates popups by type and reads a node's text or key by its path under the
 * popup. The constructor does the set-up, so a derived fixture can rely on it in its own
 * constructor or SetUp.
 */
#pragma once
// A world for the popups: a UI root, the popups' templates and the game's texts, so that a test
// makes a popup the way its opener does (PanelUtility::CreatePanel) and reads what it shows.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/PanelUtility.h"
#include "ui/popups/PopupTemplates.h"

class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        world.Build([] { engine::CreateObject("UI Root")->AddComponent<ui::UIRoot>(); });
        RegisterPopupTemplates();
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
    }
    // The current localization points at the member texts, so it is withdrawn here, before the
    // members are destroyed.
    ~PopupTest() override { text::SetCurrentLocalization(nullptr); }

    template <typename T>
    T* Make() {
        T* popup = PanelUtility::CreatePanel<T>(std::string(T::kTemplate));
        EXPECT_NE(popup, nullptr) << T::kTemplate;
        return popup;
    }

    static engine::Object* Node(engine::Component* popup, std::string_view path) {
        return popup->GetObject()->Find(path);
    }
    static std::string TextAt(engine::Component* popup, std::string_view path) {
        engine::Object* node = Node(popup, path);
        const ui::Label* label = node != nullptr ? node->GetComponent<ui::Label>() : nullptr;
        // A missing node or label yields a text naming the path, so the comparison in the test
        // fails readably instead of dereferencing null.
        return label != nullptr ? label->Text() : "(no label at " + std::string(path) + ")";
    }
    static std::string KeyAt(engine::Component* popup, std::string_view path) {
        engine::Object* node = Node(popup, path);
        const ui::LocalizedLabel* label = node != nullptr ? node->GetComponent<ui::LocalizedLabel>() : nullptr;
        return label != nullptr ? label->key : "(no key at " + std::string(path) + ")";
    }

    engine::testing::TestEngine world;
    text::Localization texts;
};
