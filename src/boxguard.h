#ifndef BOXGUARD_H
#define BOXGUARD_H

// At most one message box of a kind open at a time, one guard per kind.
//
// A modal box runs an event loop of its own, in which the link worker's
// reports and the device's frames go on being handled. A frame that asks for
// a box whose kind is already up (a device that sends its parameter set again
// and again) must not stack a second box on top of it: show() then does not
// run the box and returns false. The caller still does what comes before its
// box, and leaves what comes after it to the box that is up, whose answer
// does it.

#include <utility>

class BoxGuard
{
public:
    BoxGuard() = default;
    BoxGuard(const BoxGuard &) = delete;
    BoxGuard &operator=(const BoxGuard &) = delete;

    // Runs showBox() (which shows the box and returns once it is answered)
    // unless a box of this kind is up; true when it ran.
    template <typename ShowBox>
    bool show(ShowBox &&showBox)
    {
        if (up)
            return false;
        up = true;
        const Lower lower{up};
        std::forward<ShowBox>(showBox)();
        return true;
    }

    bool isUp() const { return up; }

private:
    struct Lower
    {
        bool &flag;
        ~Lower() { flag = false; }
    };

    bool up = false;
};

#endif // BOXGUARD_H
