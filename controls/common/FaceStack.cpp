#include "controls/common/FaceStack.h"

#include <QLabel>

FaceStack::FaceStack(QWidget* owner) : owner_(owner) {}

int FaceStack::Add(const QString& resource)
{
    auto* face = new QLabel(owner_);
    const QPixmap picture(resource);
    face->setPixmap(picture);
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
    for (QLabel* face : faces_)
        face->hide();
    if (index >= 0 && index < faces_.size())
        faces_[index]->show();
}

int FaceStack::Visible() const
{
    for (int i = 0; i < faces_.size(); ++i)
        if (!faces_[i]->isHidden())
            return i;
    return -1;
}
