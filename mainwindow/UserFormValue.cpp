/*
 * Checks the screen before any window exists. A scaling other than 15 twips per pixel, or a screen
 * under 930 by 560 pixels, shows a message and ends the program; otherwise the layout is chosen
 * and the main window is shown.
 */
#include "mainwindow/UserFormValue.h"

#include "mainwindow/MainFrm.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"

namespace UserFormValue {

unsigned char MainFormType = 0;

const char* const DpiMessage =
    "应用程序检测到您的电脑的当前DPI设置为120或其它值（正常情况下是96DPI），本程序在非96DPI下显示可能不正常，"
    "因此建议将系统DPI更改为96DPI。\r\n\r\n"
    "XP系统请按下面方法更改： 在“桌面”上点击右键，选择“属性”，在“设置”选项卡上点“高级”，"
    "然后在“常规”选项卡上将DPI设置改为“正常尺寸（96DPI）”，重新启动电脑即可\r\n\r\n"
    "Vista系统请按下面方法更改： 在“桌面”上点击右键，选择“个性化”，在左边的任务项处点击“调整字体大小(DPI)”"
    "然后选择默认比例，重新启动电脑即可\r\n\r\n"
    "点击确定退出应用程序。";

const char* const ResolutionMessage = "您的电脑显示器分辨率太低,至少需要930*560才能正常显示本程序界面,按确定退出.";

MainFrm* Main(const ScreenMetrics& screen)
{
    // At 1440 twips per inch, 15 twips per pixel is 96 DPI.
    if (screen.twipsPerPixelX != 15.0f) {
        MsgBox(QString::fromUtf8(DpiMessage), MsgBoxStyle::Exclamation);
        Program::End();
        return nullptr;
    }
    const float width = screen.widthTwips / screen.twipsPerPixelX;
    const float height = screen.heightTwips / screen.twipsPerPixelY;
    // An 800 by 600 screen fails on width; a 1024 by 768 one passes and, being at most 770 high,
    // gets the compact layout 2.
    if (width < 930 || height < 560) {
        MsgBox(QString::fromUtf8(ResolutionMessage), MsgBoxStyle::Exclamation);
        Program::End();
        return nullptr;
    }

    // Set before the window loads: its loading already reads it.
    MainFormType = height <= 770 ? 2 : 1;
    auto* window = new MainFrm(MainFormType);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

}  // namespace UserFormValue
