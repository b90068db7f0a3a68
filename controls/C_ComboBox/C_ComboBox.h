#pragma once

#include "controls/common/FaceStack.h"
#include "controls/common/SkinnedControl.h"

#include <QPointer>

class ComboList;
class QLabel;

// The skinned drop-down list: a face with a caption showing the chosen item,
// and a list that drops below the face (or opens above it near the bottom of
// the screen) in a window of its own. Pressing the face opens or closes the
// list; pressing a row chooses it, closes the list and raises Click with the
// row's index. Properties set from code never raise Click.
class C_ComboBox : public SkinnedControl {
    Q_OBJECT
public:
    explicit C_ComboBox(QWidget* parent = nullptr);

    // Appends an item; the first one is selected, but the caption stays as it is.
    void setAddItem(const QString& ItemStr);

    // The selected item (-1 for none). Setting it shows the item in the
    // caption; an index past the end selects the last item.
    int TopIndex() const;
    void setTopIndex(int index);

    // The compact faces (70 x 16 instead of 70 x 19), with the caption in a
    // smaller type.
    bool ShowSize() const { return showSize_; }
    void setShowSize(bool compact);

    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    // What the host and tests may look at.
    int ListCount() const;
    QString Caption() const;
    bool ListOpen() const { return listOpen_; }
    bool Pressed() const { return pressed_; }
    ComboList* List() const { return list1_; }
    int VisibleFace() const { return faces_.Visible(); }

    // The faces, by index into the stack.
    enum Face { Image1, Image2, Image3, Image4 };

signals:
    // The row the operator pressed; by reference, as the host's handlers expect.
    void Click(int& E_Index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A double-click opens the list once rather than opening and closing it.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QSize NormalFaceSize() const;
    void ForceSize();
    void PlaceCaption();
    void ShowState();
    void PlaceList();
    bool ListHasActivation() const;
    // This control's own region: one pixel wider than the face, and three
    // pixels taller instead of one while the list is open.
    void SetWindowRegion();
    void Choose();
    void Dismiss();
    // While the list is open, a press anywhere else in the program closes it
    // and goes on to what it pressed. Focus and activation alone do not
    // tell: a picture control or the bare window takes neither, and without
    // a window manager no window is activated by a press.
    void WatchPresses(bool on);
    bool IsOwnWidget(const QObject* object) const;
    void RestoreSelection();

    FaceStack faces_;
    QLabel* label1_ = nullptr;
    ComboList* list1_ = nullptr;
    bool pressed_ = false;
    bool listOpen_ = false;
    bool showSize_ = false;
    // The selection when the list opened; closing without a choice returns to it.
    int indexAtOpen_ = -1;
    QPointer<QWidget> watchedWindow_;
    bool watchingPresses_ = false;
};
