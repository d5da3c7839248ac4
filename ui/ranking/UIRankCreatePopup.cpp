/*
 * Takes a nickname and a flag from the player and hands the name to the ranking exchanges. Typing
 * runs OnChangeInput, which copies the text to fileName and uncovers the create button;
 * CreateNickname then checks the network, the name and the server state in that order. The
 * accepted name travels in the profile's m_SendServer_TempNickname, and the flag in its
 * RankingFlag, which the flag picker changes.
 */
#include "ui/ranking/UIRankCreatePopup.h"

#include <string>
#include <utility>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/Collider.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Texture.h"
#include "services/ranking/RankingMgr.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"
#include "ui/ranking/FlagTexture.h"
#include "ui/ranking/NicknameRule.h"
#include "ui/ranking/RankingPopups.h"

engine::Ref<UIRankCreatePopup> UIRankCreatePopup::instance;

namespace {

// A missing node and a missing component both give nullptr and a log line. The members may
// therefore be empty, which is why their users test them first.
template <typename T>
T* Part(engine::Object& popup, std::string_view path) {
    engine::Object* node = popup.Find(std::string(UIRankCreatePopup::kContent) + std::string(path));
    T* found = node != nullptr ? node->GetComponent<T>() : nullptr;
    if (found == nullptr) logging::Warning("UIRankCreatePopup > no \"{0}\" in the template", std::string(path));
    return found;
}

engine::Object* Node(engine::Object& popup, std::string_view path) {
    engine::Object* node = popup.Find(std::string(UIRankCreatePopup::kContent) + std::string(path));
    if (node == nullptr) logging::Warning("UIRankCreatePopup > no \"{0}\" in the template", std::string(path));
    return node;
}

}  // namespace

void UIRankCreatePopup::OnCreate() {
    ResultPanel::OnCreate();
    instance = this;
    engine::Object& popup = *GetObject();
    m_nickname_input = Part<ui::InputField>(popup, "inner_Background/NickNameBG_Input");
    m_nickname_text = Part<ui::Label>(popup, "inner_Background/NickNameBG_Input/Label");
    m_CreateCover_Sprite = Node(popup, "Button_create/cover");
    m_Create_Collider = Part<ui::Collider>(popup, "Button_create");
    m_nickname_default = Node(popup, "inner_Background/NickNameBG_Label_defalt");
    m_FlagTexture = Part<ui::Texture>(popup, "inner_Background/Flag_Texture");
    // The input reports its changes here; without this the create button would stay covered.
    if (m_nickname_input) m_nickname_input->onChange.push_back([this](const std::string&) { OnChangeInput(); });
    BindPopupButton(popup, std::string(kContent) + "Button_create", [this] { CreateNickname(); });
    BindPopupButton(popup, std::string(kContent) + "inner_Background/Flag_Texture", [this] { ChangeFlag(); });
    BindPopupButton(popup, std::string(kContent) + "Button_close", [this] { OnClickResume(); });
}

bool UIRankCreatePopup::Open() {
    const bool opened = ResultPanel::Open();
    // A name left over from an earlier attempt must not remain pending when the popup opens again.
    Account::Instance()->m_SendServer_TempNickname.clear();
    ShowFlag();
    // The button's state is set directly, so it does not depend on whether emptying the input
    // below reports a change.
    ShowCreateButton(false);
    fileName.clear();
    if (m_nickname_input) m_nickname_input->SetText("", false);
    if (m_nickname_text) m_nickname_text->SetText("");
    return opened;
}

void UIRankCreatePopup::SetCallback(ScreenCallback onClose) {
    callback = std::move(onClose);
    result = MessageResult::Yes;
}

void UIRankCreatePopup::OnChangeInput() {
    fileName = m_nickname_input ? m_nickname_input->Text() : std::string();
    if (m_nickname_text) m_nickname_text->SetText(fileName);
    ShowCreateButton(!fileName.empty());
}

// Cover, collider and hint change together: with no text the cover and the hint show and the
// collider is off, with text it is the reverse.
void UIRankCreatePopup::ShowCreateButton(bool usable) {
    if (m_CreateCover_Sprite) m_CreateCover_Sprite->SetActive(!usable);
    if (m_Create_Collider) m_Create_Collider->SetEnabled(usable);
    if (m_nickname_default) m_nickname_default->SetActive(!usable);
}

void UIRankCreatePopup::CreateNickname() {
    RankingMgr* ranking = RankingMgr::Instance();
    if (!device::Current().IsInternetReachable()) {
        ranking->PlayWarningPanel(RankingMgr::Warning::NoConnection);
        return;
    }
    // The covered button stops an empty name; a press that reaches here anyway sends nothing.
    if (fileName.empty()) return;
    Account& account = *Account::Instance();
    // Each rejected name gets its own warning and returns before anything is stored in the
    // profile; the popup stays open for another try.
    switch (nickname_rule::Check(fileName, account)) {
        case nickname_rule::Verdict::BadCharacters: ranking->PlayWarningPanel(RankingMgr::Warning::BadNickname); return;
        case nickname_rule::Verdict::FilteredWord: ranking->PlayWarningPanel(RankingMgr::Warning::FilteredWord); return;
        case nickname_rule::Verdict::Accepted: break;
    }
    // The requests below take no name as an argument, so it has to be in the profile before either
    // of them starts.
    account.m_SendServer_TempNickname = fileName;
    // State 0 goes through the version check first, state 1 sends the name at once, and state 2
    // gets the Outdated warning. None of the cases closes the popup here;
    // ranking_popups::CloseCreateNickname does that from outside.
    switch (account.Connected_Server) {
        case 0: ranking->Check_SendServer_RequestCheckServerVersion(5); break;
        case 1: ranking->Check_SendServer_CreateNickname(); break;
        case 2: ranking->PlayWarningPanel(RankingMgr::Warning::Outdated); break;
        default: logging::Warning("UIRankCreatePopup > unknown server state {0}", account.Connected_Server); break;
    }
}

void UIRankCreatePopup::ChangeFlag() {
    popup_sound::Confirmed();
    // The picker may close after this popup is gone. The profile is saved in either case, but
    // `this` is used only while the Ref still holds the popup.
    ranking_popups::OpenFlagPicker([this, self = engine::Ref<UIRankCreatePopup>(this)](MessageResult) {
        SaveDataUtility::Save();
        if (self) ShowFlag();
    });
}

void UIRankCreatePopup::ShowFlag() {
    if (m_FlagTexture) flag_texture::Show(*m_FlagTexture, Account::Instance()->RankingFlag);
}

void UIRankCreatePopup::OnClickResume() {
    // A second press on the cross after the popup has closed does nothing, not even play the
    // sound.
    if (!isOpened) return;
    Close();
    popup_sound::Cancelled();
}
