/*
 * Keeps a list of visible alerts and a separate record of those shown, and walks the delegate
 * through an alert's closing. show() copies the alert into both lists under a fresh id, by which
 * dismiss() later finds it. Delegates may call back in here while being told, so entries are
 * looked up by id again instead of being held by pointer. runDialogs() takes its answers from SDL
 * message boxes and feeds them to dismiss().
 */
#include "AlertView.h"

#include <SDL.h>

AlertViews* AlertViews::shared()
{
    static AlertViews s_instance;
    return &s_instance;
}

int AlertViews::show(const AlertView& alert)
{
    AlertView shown = alert;
    shown.id = m_nextId++;
    m_visible.push_back(shown);
    m_shown.push_back(shown);
    return shown.id;
}

// The pointer aims into m_visible, so a show() or an erase can leave it dangling.
AlertView* AlertViews::find(int id)
{
    for (AlertView& a : m_visible)
        if (a.id == id) return &a;
    return nullptr;
}

bool AlertViews::dismiss(int id, int buttonIndex)
{
    AlertView* found = find(id);
    if (!found) return false;
    // A copy: the delegate may show or dismiss alerts meanwhile. Its delegate
    // is read again before each call, as it may have been forgotten.
    AlertView alert = *found;
    if (alert.delegate) alert.delegate->alertViewClickedButtonAtIndex(alert, buttonIndex);
    // Null if the delegate already dismissed this alert during the call; the remaining notices are
    // then skipped.
    found = find(id);
    alert.delegate = found ? found->delegate : nullptr;
    if (alert.delegate) alert.delegate->alertViewWillDismiss(alert, buttonIndex);
    found = find(id);
    alert.delegate = found ? found->delegate : nullptr;
    if (found) m_visible.erase(m_visible.begin() + (found - m_visible.data()));
    if (alert.delegate) alert.delegate->alertViewDidDismiss(alert, buttonIndex);
    return true;
}

void AlertViews::forgetDelegate(AlertViewDelegate* delegate)
{
    if (!delegate) return;
    for (AlertView& a : m_visible)
        if (a.delegate == delegate) a.delegate = nullptr;
}

// m_nextId keeps counting, so an id from before the reset doesn't match a later alert.
void AlertViews::reset()
{
    m_visible.clear();
    m_shown.clear();
}

bool AlertViews::runDialogs()
{
    if (!m_useDialogs) return false;
    while (!m_visible.empty()) {
        const AlertView alert = m_visible.back();
        std::vector<SDL_MessageBoxButtonData> buttons;
        for (size_t i = 0; i < alert.buttons.size(); ++i) {
            SDL_MessageBoxButtonData b;
            b.flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
            b.buttonid = (int)i;
            // Points into the local alert copy, which outlives the dialog.
            b.text = alert.buttons[i].c_str();
            buttons.push_back(b);
        }
        SDL_MessageBoxData box;
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.window = nullptr;
        box.title = alert.title.c_str();
        box.message = alert.message.c_str();
        box.numbuttons = (int)buttons.size();
        box.buttons = buttons.empty() ? nullptr : buttons.data();
        box.colorScheme = nullptr;
        int pressed = -1;
        if (SDL_ShowMessageBox(&box, &pressed) != 0) return false;
        // Closing the dialog without a button counts as the last button (the cancel one).
        if (pressed < 0) pressed = buttons.empty() ? 0 : (int)buttons.size() - 1;
        dismiss(alert.id, pressed);
    }
    return true;
}
