#pragma once

#include <memory>

// Pointer input through the X server's test extension, as a user's hand would give it: the
// server delivers it to whichever window lies under the pointer. Uses $DISPLAY.
class CFakeX11Input {
public:
    CFakeX11Input();
    ~CFakeX11Input();

    // False without a display or without the test extension's library.
    bool Ready() const;
    // Moves the pointer to (x, y) on the screen and double-clicks the left button there.
    void DoubleClick(int x, int y);
    // The pointer moved to (x, y) on the screen, with the left button held where pressed.
    void MoveTo(int x, int y);
    void Press(int x, int y);
    void Release(int x, int y);
    void Click(int x, int y);
    void RightClick(int x, int y);
    // Wheel notches at (x, y): positive away from the user (X buttons 4), negative towards (5).
    void Wheel(int x, int y, int notches);

private:
    void ClickButton(unsigned button, int x, int y, int times);

    struct Connection;
    std::unique_ptr<Connection> connection_;
};
