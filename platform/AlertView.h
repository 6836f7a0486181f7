#ifndef __ZR_ALERT_VIEW_H__
#define __ZR_ALERT_VIEW_H__

#include <string>
#include <vector>

class AlertViewDelegate;

// One system alert: title, message, a cancel button (index 0), a tag and the
// delegate told when it is dismissed.
struct AlertView {
    int id = 0;
    std::string title;
    std::string message;
    std::string cancelButton;
    int tag = 0;
    AlertViewDelegate* delegate = nullptr;
};

class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() {}
    virtual void alertViewWillDismiss(const AlertView&, int /*buttonIndex*/) {}
    virtual void alertViewDidDismiss(const AlertView&, int /*buttonIndex*/) {}
};

// Stand-in for the system's alert views: keeps the visible ones in the order
// shown; dismiss() plays the player's button press.
class AlertViews
{
public:
    static AlertViews* shared();

    // Shows the alert; returns its id.
    int show(const AlertView& alert);
    const std::vector<AlertView>& visible() const { return m_visible; }
    // Dismisses the alert with that id by the button: the delegate hears
    // "will dismiss", then "did dismiss". False when no such alert is shown.
    bool dismiss(int id, int buttonIndex);
    void reset() { m_visible.clear(); }

private:
    std::vector<AlertView> m_visible;
    int m_nextId = 1;
};

#endif
