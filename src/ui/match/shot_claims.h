#pragma once
// The hits of one snapshot that a class figure shows itself, so that the generic shot walk passes
// over them: per table, a count of events by "source->target". Each table is consumed in event
// order, so a claim takes the first events of its pair wherever they stand.
#include <QHash>
#include <QString>

class ShotClaims {
public:
    enum class Table {
        Cannon, // deck cannon, the Count's banquet, dragon, hunter, invader, alchemist, spore splashes
        Tiros,  // the tactical barrage
        Bishop, // the bishop's blessing and beam
    };
    void claim(Table table, const QString& pair_key);
    int count(Table table, const QString& pair_key) const;
    // Whether a hit of this type and pair is claimed; a claimed hit lowers its count by one. Tested
    // in the order bishop (damage, heal, shield break), tactical (damage, shield break), cannon
    // (damage).
    bool consume(const QString& type, const QString& pair_key);

private:
    QHash<QString, int>& table(Table table);
    const QHash<QString, int>& table(Table table) const;
    static bool take(QHash<QString, int>& table, const QString& pair_key);

    QHash<QString, int> _cannon;
    QHash<QString, int> _tiros;
    QHash<QString, int> _bishop;
};
