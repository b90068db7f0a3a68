/*
 * Keeps a list of picture labels laid over one owner widget and switches which one shows. Each
 * face is added hidden, and the queries read each label's own hidden flag.
 */
#include "controls/common/FaceStack.h"

#include <QLabel>

FaceStack::FaceStack(QWidget* owner) : owner_(owner) {}

int FaceStack::Add(const QString& resource)
{
    auto* face = new QLabel(owner_);
    const QPixmap picture(resource);
    face->setPixmap(picture);
    // A picture that fails to load still gets a 1 x 1 label, so its index stays usable and
    // FaceSize reports 1 x 1 rather than an empty size.
    face->resize(picture.isNull() ? QSize(1, 1) : picture.size());
    face->move(0, 0);
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    face->hide();
    faces_.append(face);
    return faces_.size() - 1;
}

QSize FaceStack::FaceSize(int index) const
{
    return faces_.at(index)->size();
}

void FaceStack::Show(int index)
{
    for (int i = 0; i < faces_.size(); ++i)
        faces_[i]->setVisible(i == index);
}

int FaceStack::Visible() const
{
    // isHidden tests the face's own hide flag, not whether the owner is on screen, so the answer
    // holds before the owner is shown.
    for (int i = 0; i < faces_.size(); ++i)
        if (!faces_[i]->isHidden())
            return i;
    return -1;
}

int FaceStack::VisibleCount() const
{
    int count = 0;
    for (const QLabel* face : faces_)
        count += face->isHidden() ? 0 : 1;
    return count;
}
