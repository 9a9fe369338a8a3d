// The root screen's page menu: the current page's commands with "All Sound
// Off", shown under the page menu button, and what each command does.
#include <string>
#include <vector>

#include "base/HfcMessageBox.h"
#include "controls/CTabControl.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcPopupMenu.h"
#include "hfc/CHfcWindow.h"
#include "model/ISection.h"
#include "model/SoundRef.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/EditTabPageLayerBase.h"
#include "pageframework/PageMenuItem.h"

namespace {

// Values for the last two arguments of HfcMessageBoxOwned, its buttons and its icon, and the one
// answer that lets a command go on.
constexpr int kMessageOk = 0, kMessageOkCancel = 1;
constexpr int kIconQuestion = 2, kIconStop = 4;
constexpr int kAnswerOk = 1;

// These ids have the top bit set and do not fit a signed 32-bit literal, while GetValue is called
// with a signed id, hence the unsigned literal and the cast.
constexpr std::int32_t kArpWriteProtect = static_cast<std::int32_t>(0x80000208u);
constexpr std::int32_t kSongWriteProtect = static_cast<std::int32_t>(0x80000209u);
constexpr std::int32_t kCurrentArpPattern = 0x6200;
// Pattern indexes below this are presets: index 4 refuses a rename, index 5 is the first that
// accepts one.
constexpr int kPresetPatterns = 5;

// The text after the label of a failed command.
const char* FailureText(RemoteResult code) {
    switch (code) {
    case 0xC0000004u:
        return " Error\nMode is Wrong";
    case 0xC0000002u:
        return " Error\nWrite Protected.";
    case 0xC0000041u:
        return " Error\nPreset data.";
    case 0x80000004u:
        return " Error\nTimeOut";
    case 0x80000003u:
        return " Error\nAnother transfer is running.";
    // Any other code, also the 0 of a command that failed without giving one, still yields a
    // usable message.
    default:
        return " Error";
    }
}

// The commands that move data in a transfer of their own: one transfer at a
// time holds the link.
bool StartsTransfer(int id) {
    // The ranges depend on the numeric order of the menu ids: an id placed between two ends counts
    // as a transfer without any change here, and reordering the ids changes what is greyed.
    if ((id >= kMenuReceiveAll && id <= kMenuTransmitCurrentProgBank) ||
        (id >= kMenuReceiveAllCombi && id <= kMenuTransmitOneSeq) ||
        (id >= kMenuReceiveArpPattern && id <= kMenuTransmitCurrentArpPattern))
        return true;
    switch (id) {
    case kMenuLoad:
    case kMenuImport:
    case kMenuReceiveAllFavorites:
    case kMenuTransmitAllFavorites:
    case kMenuReceiveDrumKit:
    case kMenuTransmitDrumKit:
    case kMenuWriteArpPatterns:
    case kMenuWriteDrumKits:
        return true;
    default:
        return false;
    }
}

// The label up to its last "...".
std::string StemOf(const std::string& label) {
    // "Load..." becomes "Load"; anything behind the dots is dropped too, and a label without dots
    // comes back whole.
    const std::size_t dots = label.rfind("...");
    return dots == std::string::npos ? label : label.substr(0, dots);
}

} // namespace

// Walks from the selected mode switch to that mode's tab, its current page and the page's layer. A
// gap at any step, or a layer of another class, gives null, and ShowPageMenu then shows nothing.
EditTabPageLayerBase* BackgroundLayer::GetPageMenuPage() {
    const int mode = GetSelectedModeSwitch();
    CTabControl* tab = mode < 0 ? nullptr : GetModeTab(mode);
    ITabPage* current = tab ? tab->GetCurrentPage() : nullptr;
    return current ? dynamic_cast<EditTabPageLayerBase*>(current->GetTabPageLayer()) : nullptr;
}

int BackgroundLayer::GetFileDataKind() {
    switch (GetGlobalTabPage()) {
    case 4:
        return 0;
    case 5:
        return 1;
    default:
        return -1;
    }
}

// Without a synth this returns false and leaves result untouched, so the caller must give it a
// starting value.
bool BackgroundLayer::RunRemoteCommand(int command, int p1, int p2, int p3, int p4,
                                       RemoteResult* result) {
    W35807::IRemoteSynth* synth = GetSynth();
    return synth && synth->ExecuteCommand(command, p1, p2, p3, p4, result);
}

// Builds the item list from the current page, lets the user pick from a popup, then acts on the
// pick: browsers and file dialogs open from here, while commands for the instrument go on to
// ExecuteMenuCommand. The list outlives the popup because the label of the chosen item is taken
// from it afterwards.
void BackgroundLayer::ShowPageMenu() {
    W35807::IRemoteSynth* synth = GetSynth();
    EditTabPageLayerBase* page = GetPageMenuPage();
    if (!page)
        return;

    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    // The separator needs something above it: a page with no commands shows "All Sound Off" alone.
    if (!items.empty())
        items.push_back(CopyPageMenuItem(kMenuSeparator));
    items.push_back(CopyPageMenuItem(kMenuAllSoundOff));

    // While a transfer runs (the connection's, or one started from a menu),
    // none other can start.
    const bool transferring = synth && synth->IsTransferring();
    CHfcPopupMenu menu;
    menu.Create(true);
    int position = 0;
    for (const PageMenuItem& item : items) {
        if (item.commandId == kMenuDrumKitIFXPatch) // never offered
            continue;
        int flags = item.flags;
        // A separator replaces the page's flags outright, whereas greying is added to them and
        // keeps the rest.
        if (item.commandId == kMenuSeparator) {
            flags = PageMenuItem::kSeparator;
        } else if (transferring && StartsTransfer(item.commandId)) {
            flags |= PageMenuItem::kGreyed;
        } else if (item.commandId >= kMenuReceiveCurrentProg &&
                   item.commandId <= kMenuTransmitCurrentProgBank && synth) {
            // The GM banks cannot be received or transmitted one by one.
            const int mode = synth->GetMode();
            // Starts as "no sound" so that the fields are defined whatever the call fills in.
            SoundRef current{kNoSoundField, kNoSoundField};
            synth->GetCurrentSound(&current);
            std::int32_t bank = 0, number = 0;
            SplitSoundRef(current, &bank, &number, mode);
            if (IsGMBankName(synth, mode, bank))
                flags |= PageMenuItem::kGreyed;
        }
        // The command id doubles as the menu item's id, which is how the result of Track can be
        // compared with commandId below. The position advances only for items really inserted, so
        // a skipped item leaves no hole.
        menu.InsertItem(position++, static_cast<UINT>(item.commandId), item.label.c_str(), flags);
    }
    int x = 0, y = 0;
    // The menu opens at the button's lower left corner, or at 0, 0 when the button is not found.
    if (CHfcControl* button = FindControl(kIdPageMenuButton, 0)) {
        x = button->GetRect().left;
        y = button->GetRect().bottom;
    }
    int chosen = static_cast<int>(menu.Track(x, y, GetWindow()));
    // Deleting index 0 until the count reaches zero avoids stepping over items that move up after
    // each deletion.
    while (menu.GetItemCount() > 0)
        menu.DeleteItem(0);
    menu.Destroy();
    // Nothing was picked. Leaving here, before NotifyCommandStart, means the synth hears nothing
    // of a dismissed menu.
    if (chosen == 0 || chosen == -1)
        return;

    std::string label;
    for (const PageMenuItem& item : items)
        if (item.commandId == chosen) {
            // The stem heads both the question and the failure texts: "Load..." gives "Load?" or
            // "Load Error" and the reason.
            label = StemOf(item.label);
            break;
        }
    // Start and end notifications must pair up, so from here on every path has to reach the end of
    // the function: a case leaves with break, not return. "All Sound Off" runs without either
    // notification.
    const bool notify = chosen != kMenuAllSoundOff && synth;
    if (notify)
        synth->NotifyCommandStart();

    const std::string caption = GetProductName();
    HWND owner = GetWindow() ? GetWindow()->GetHwnd() : nullptr;
    // A file load sends what it read: not while another transfer runs (one
    // that began while the menu was open).
    if ((chosen == kMenuLoad || chosen == kMenuImport) && synth && synth->IsTransferring()) {
        const std::string text = label + FailureText(kRemoteBusy);
        HfcMessageBoxOwned(text.c_str(), caption.c_str(), owner, kMessageOk, kIconStop);
        // Zero matches no case and lies outside the range tested under default, so the refused
        // load does nothing more but still reaches NotifyCommandEnd.
        chosen = 0;
    }
    switch (chosen) {
    case kMenuWriteProgram:
    case kMenuWriteInitProgram:
    case kMenuWriteCombination:
    case kMenuWriteInitCombination:
    case kMenuWriteSeq:
        // The request carries no command id: all five write commands lead to the same browser.
        PostWriteBrowserRequest();
        break;
    case kMenuCopyOscillator:
        OpenCopyOscillatorBrowser();
        break;
    case kMenuCopyEG:
        OpenCopyEGBrowser();
        break;
    case kMenuCopyLFO:
        OpenCopyLFOBrowser();
        break;
    case kMenuLoad:
    case kMenuSave:
    case kMenuImport:
    case kMenuExport:
    case kMenuSelectAutoLoadFile:
        RunFileDialog(chosen);
        break;
    case kMenuCopyFromCombination:
        OpenCopyFromCombiBrowser();
        break;
    case kMenuCopyInsertEffect:
        OpenCopyIFXBrowser();
        break;
    case kMenuSwapInsertEffect:
        OpenSwapIFXBrowser();
        break;
    case kMenuCopyMFX:
        OpenCopyMFXBrowser();
        break;
    case kMenuCopyArpeggiator:
        OpenCopyArpeggiatorBrowser();
        break;
    case kMenuCopyDrumTrack:
        OpenCopyDrumTrackBrowser();
        break;
    case kMenuCopyStepSeq:
        OpenCopyStepSeqBrowser();
        break;
    case kMenuRenameArpPattern: {
        W35807::ISection* global = synth ? synth->GetGlobalSection() : nullptr;
        // The current pattern is read when the command is chosen, not when the menu was built, so
        // the preset check fits the pattern that would be renamed.
        if (global && global->GetValue(kCurrentArpPattern) < kPresetPatterns) {
            const std::string text = label + " Error!\nPreset data.";
            HfcMessageBoxOwned(text.c_str(), caption.c_str(), owner, kMessageOk, kIconStop);
        } else {
            // The argument selects what is renamed: 1 for an arpeggio pattern, 0 for a drum kit.
            OpenRenameBrowser(1);
        }
        break;
    }
    case kMenuCopyArpPattern:
        OpenCopyArpPatternBrowser();
        break;
    case kMenuInitializeSteps:
        OpenInitializeStepsBrowser();
        break;
    case kMenuCopyStep:
        OpenCopyStepBrowser();
        break;
    case kMenuRotateStep:
        OpenRotateStepsBrowser();
        break;
    case kMenuCopyScale:
        OpenCopyScaleBrowser();
        break;
    case kMenuResetCCAssign:
        OpenResetCCAssignBrowser();
        break;
    case kMenuRenameDrumKit:
        OpenRenameBrowser(0);
        break;
    case kMenuCopyDrumKit:
        OpenCopyDrumKitBrowser();
        break;
    case kMenuCopyKeySetup:
        OpenCopyKeySetupBrowser();
        break;
    case kMenuSwapKeySetup:
        OpenSwapKeySetupBrowser();
        break;
    case kMenuAllSoundOff:
        AllSoundOff();
        break;
    case kMenuCopyFromSong:
        OpenCopyFromSongBrowser();
        break;
    case kMenuCopyFromProgram:
        OpenCopyFromProgramBrowser();
        break;
    case kMenuDrumKitIFXPatch:
        break;
    default:
        // ExecuteMenuCommand shows its own question and error messages, so its return value is not
        // needed here; ids in this range that it does not know end there without a message.
        if (chosen >= 1000 && chosen <= 1077)
            ExecuteMenuCommand(chosen, label);
        break;
    }
    if (notify)
        synth->NotifyCommandEnd(1);
}

// Translates a menu id into a command number with up to four parameters, asks for confirmation and
// sends it. Returns 1 only when the command succeeded; no synth, an unknown id, write protection,
// a declined question and a failed command all give 0. The label is a copy because the step
// commands extend it.
int BackgroundLayer::ExecuteMenuCommand(int id, std::string label) {
    W35807::IRemoteSynth* synth = GetSynth();
    if (!synth)
        return 0;
    const std::string caption = GetProductName();
    HWND owner = GetWindow() ? GetWindow()->GetHwnd() : nullptr;

    // What the command addresses, read before the question.
    const int mode = synth->GetSynthMode();
    SoundRef current{kNoSoundField, kNoSoundField};
    synth->GetCurrentSound(&current);
    // Held in locals, so a sound change while the question is open does not redirect the command
    // to another sound.
    const int bank = current.bank, number = current.number;
    W35807::IGlobalArraySection* arp = synth->GetArpPatternSection();
    const int pattern = arp ? arp->GetCurrentIndex() : 0;
    W35807::ISection* global = synth->GetGlobalSection();
    // Shows the message itself and returns true when the given protection is on, so a caller only
    // has to leave. A missing global section counts as not protected. The label is captured by
    // reference and appears as it stands at the time of the call.
    auto protectedBy = [&](std::int32_t param) {
        if (!global || global->GetValue(param) == 0)
            return false;
        const std::string text = label + " Error\nWrite Protected.";
        HfcMessageBoxOwned(text.c_str(), caption.c_str(), owner, kMessageOk, kIconStop);
        return true;
    };

    // Parameters that a case does not set are sent as 0.
    int command = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    switch (id) {
    case kMenuSwapOscillator:
        command = 8;
        break;
    case kMenuSwapLFOOsc1:
        command = 11;
        break;
    case kMenuSwapLFOOsc2:
        command = 12;
        break;
    case kMenuReceiveAll:
        command = 2;
        break;
    case kMenuTransmitAll:
        command = 1;
        break;
    case kMenuReceiveAllProg:
    case kMenuReceiveAllCombi:
    case kMenuReceiveAllSeq:
        // Command 4 receives and command 3 transmits sounds of the given mode. In p2 and p3, -1
        // widens the request: -1, -1 covers every bank, bank, -1 one whole bank, and bank, number
        // one sound. For bank 2, number 17 these are -1, -1, then 2, -1, then 2, 17.
        command = 4, p1 = mode, p2 = -1, p3 = -1, p4 = 255;
        break;
    case kMenuTransmitAllProg:
    case kMenuTransmitAllCombi:
        command = 3, p1 = mode, p2 = -1, p3 = -1, p4 = 255;
        break;
    case kMenuReceiveCurrentProg:
    case kMenuReceiveCurrentCombi:
    case kMenuReceiveOneSeq:
        command = 4, p1 = mode, p2 = bank, p3 = number, p4 = 255;
        break;
    case kMenuTransmitCurrentProg:
    case kMenuTransmitCurrentCombi:
        command = 3, p1 = mode, p2 = bank, p3 = number, p4 = 5;
        break;
    case kMenuReceiveCurrentProgBank:
    case kMenuReceiveCurrentCombiBank:
        command = 4, p1 = mode, p2 = bank, p3 = -1, p4 = 255;
        break;
    case kMenuTransmitCurrentProgBank:
    case kMenuTransmitCurrentCombiBank:
        command = 3, p1 = mode, p2 = bank, p3 = -1, p4 = 255;
        break;
    case kMenuTransmitAllSeq:
        command = 3, p1 = mode, p2 = -1, p3 = -1, p4 = 6;
        break;
    case kMenuTransmitOneSeq:
        command = 3, p1 = mode, p2 = bank, p3 = number, p4 = 6;
        break;
    case kMenuSwapMFX:
        command = 19;
        break;
    case kMenuReceiveAllFavorites:
        command = 50, p1 = -1;
        break;
    case kMenuTransmitAllFavorites:
        command = 49, p1 = -1, p2 = 255;
        break;
    case kMenuReceiveGlobal:
        command = 31;
        break;
    case kMenuTransmitGlobal:
    // Both entries send the same command; only the label in the question differs.
    case kMenuWriteGlobalSetting:
        command = 30;
        break;
    case kMenuReceiveDrumKit:
        command = 36, p1 = -1;
        break;
    case kMenuTransmitDrumKit:
        command = 35, p1 = -1, p2 = 255;
        break;
    case kMenuWriteArpPatterns:
        // Checked before the question, so the user is not asked to confirm a write that would be
        // refused.
        if (protectedBy(kArpWriteProtect))
            return 0;
        command = 40, p1 = pattern;
        break;
    case kMenuReceiveArpPattern:
        command = 42, p1 = -1;
        break;
    case kMenuTransmitArpPattern:
        command = 41, p1 = -1;
        break;
    case kMenuReceiveCurrentArpPattern:
        command = 42, p1 = pattern;
        break;
    case kMenuTransmitCurrentArpPattern:
        command = 41, p1 = pattern;
        break;
    case kMenuDeleteStep:
    case kMenuInsertStep:
        if (protectedBy(kArpWriteProtect))
            return 0;
        // Steps count from 0 inside and from 1 on screen: step index 3 turns "Delete Step" into
        // "Delete Step 4". The number is added after the protection check, so that message goes
        // without it.
        label += " " + std::to_string((arp ? arp->GetCurrentStep() : 0) + 1);
        // The conditional belongs to command alone; the comma then starts a separate assignment to
        // p1.
        command = id == kMenuDeleteStep ? 46 : 47, p1 = pattern;
        break;
    case kMenuSaveAsDefault:
        command = 51;
        break;
    case kMenuRestoreData:
        command = 52;
        break;
    case kMenuWriteDrumKits:
        command = 34, p1 = -1;
        break;
    case kMenuGMInitialize:
        command = 29;
        break;
    case kMenuDeleteSong:
        if (protectedBy(kSongWriteProtect))
            return 0;
        command = 27;
        break;
    default:
        // An id without a command ends before the question is shown.
        return 0;
    }

    const std::string question = label + "?";
    // Any answer other than OK leaves without sending anything.
    if (HfcMessageBoxOwned(question.c_str(), caption.c_str(), owner, kMessageOkCancel,
                           kIconQuestion) != kAnswerOk)
        return 0;
    // Stays 0 if the failing call gives no code, and FailureText then answers with its plain text.
    RemoteResult result = 0;
    if (RunRemoteCommand(command, p1, p2, p3, p4, &result))
        return 1;
    const std::string text = label + FailureText(result);
    HfcMessageBoxOwned(text.c_str(), caption.c_str(), owner, kMessageOk, kIconStop);
    return 0;
}
