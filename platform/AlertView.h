#ifndef __ZR_ALERT_VIEW_H__
#define __ZR_ALERT_VIEW_H__

#include <string>
#include <vector>

class AlertViewDelegate;

// One system alert: title, message, its buttons numbered from 0, a tag and the
// delegate told when a button closes it.
struct AlertView {
    int id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    int tag = 0;
    AlertViewDelegate* delegate = nullptr;
};

// Told, in this order, which button was pressed, that the alert is about to
// go and that it has gone.
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() {}
    virtual void alertViewClickedButtonAtIndex(const AlertView&, int /*buttonIndex*/) {}
    virtual void alertViewWillDismiss(const AlertView&, int /*buttonIndex*/) {}
    virtual void alertViewDidDismiss(const AlertView&, int /*buttonIndex*/) {}
};

// Stand-in for the system's alert views: keeps the visible ones in the order
// shown and every one shown; dismiss() plays the player's button press. In a
// desktop window runDialogs() puts the visible ones up as real dialogs.
class AlertViews
{
public:
    static AlertViews* shared();

    // Shows the alert; returns its id.
    int show(const AlertView& alert);
    const std::vector<AlertView>& visible() const { return m_visible; }
    // Every alert shown since the last reset, oldest first.
    const std::vector<AlertView>& shown() const { return m_shown; }
    // Dismisses the alert with that id by the button: the delegate hears
    // "clicked" (the alert still visible), "will dismiss", then "did dismiss".
    // False when no such alert is shown.
    bool dismiss(int id, int buttonIndex);
    // The delegate is going away: its visible alerts tell nobody any more.
    void forgetDelegate(AlertViewDelegate* delegate);
    void reset();

    // Desktop windows: real dialogs for the visible alerts.
    void setUseDialogs(bool on) { m_useDialogs = on; }
    bool usesDialogs() const { return m_useDialogs; }
    // Puts up the visible alerts one after the other, newest first, each
    // answered before the next, until none is left; false when dialogs are off
    // or can't be shown (the alert then stays visible).
    bool runDialogs();

private:
    AlertView* find(int id);

    std::vector<AlertView> m_visible;
    std::vector<AlertView> m_shown;
    int m_nextId = 1;
    bool m_useDialogs = false;
};

#endif
