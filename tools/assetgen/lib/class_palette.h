#pragma once
// The colours generated art uses for each class key (NEUTRO and the sixteen hero classes), and the
// class lists the packaged pictures are made for.
#include <QColor>
#include <QString>
#include <QStringList>

class ClassPalette {
public:
    // NEUTRO and the twelve classes that have frame pictures of their own.
    static QStringList frame_classes();
    // The sixteen hero class keys, in catalogue order.
    static QStringList hero_classes();

    // Main colour of a class; an unknown class gets a colour derived from its name.
    static QColor base(const QString& class_key);
    // Contrasting colour for motifs, text and rims.
    static QColor accent(const QString& class_key);
};
