#include "AlertView.h"

#include <SDL.h>

#include <algorithm>

namespace {

std::vector<AlertView::Record>& records()
{
    static std::vector<AlertView::Record> list;
    return list;
}

// Visible alerts, in the order shown.
std::vector<AlertView*>& visible()
{
    static std::vector<AlertView*> list;
    return list;
}

bool s_useDialogs = false;

void forget(AlertView* alert)
{
    std::vector<AlertView*>& list = visible();
    list.erase(std::remove(list.begin(), list.end(), alert), list.end());
}

}  // namespace

AlertView::AlertView(const std::string& title, const std::string& message, AlertViewDelegate* delegate,
                     const std::vector<std::string>& buttons, int tag)
    : m_delegate(delegate)
    , m_visible(false)
{
    m_record.title = title;
    m_record.message = message;
    m_record.buttons = buttons;
    m_record.tag = tag;
}

AlertView::~AlertView()
{
    forget(this);
}

void AlertView::show()
{
    if (m_visible) return;
    m_visible = true;
    visible().push_back(this);
    records().push_back(m_record);
}

void AlertView::clickButtonAtIndex(int index)
{
    if (!m_visible) return;
    m_visible = false;
    forget(this);
    // The delegate may delete this alert: nothing of it is touched afterwards.
    AlertViewDelegate* delegate = m_delegate;
    if (delegate) delegate->alertViewClickedButtonAtIndex(this, index);
}

const std::vector<AlertView::Record>& AlertView::shown()
{
    return records();
}

void AlertView::clearShown()
{
    records().clear();
}

AlertView* AlertView::visibleAlert()
{
    return visible().empty() ? nullptr : visible().back();
}

void AlertView::setUseDialogs(bool on)
{
    s_useDialogs = on;
}

bool AlertView::usesDialogs()
{
    return s_useDialogs;
}

bool AlertView::runDialogs()
{
    if (!s_useDialogs) return false;
    while (AlertView* alert = visibleAlert()) {
        const Record& r = alert->m_record;
        std::vector<SDL_MessageBoxButtonData> buttons;
        for (size_t i = 0; i < r.buttons.size(); ++i) {
            SDL_MessageBoxButtonData b;
            b.flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
            b.buttonid = (int)i;
            b.text = r.buttons[i].c_str();
            buttons.push_back(b);
        }
        SDL_MessageBoxData box;
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.window = nullptr;
        box.title = r.title.c_str();
        box.message = r.message.c_str();
        box.numbuttons = (int)buttons.size();
        box.buttons = buttons.empty() ? nullptr : buttons.data();
        box.colorScheme = nullptr;
        int pressed = -1;
        if (SDL_ShowMessageBox(&box, &pressed) != 0) return false;
        // Closing the dialog without a button counts as the last button (the cancel one).
        if (pressed < 0) pressed = buttons.empty() ? 0 : (int)buttons.size() - 1;
        alert->clickButtonAtIndex(pressed);
    }
    return true;
}
