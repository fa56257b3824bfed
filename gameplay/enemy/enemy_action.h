#pragma once

#include "engine/core/vec2.h"

class Enemy;
class EnemyScriptWorld;
struct EnemyActionData;

enum ENEMY_RUNNING_KIND : int {
    ENEMY_RUNNING_MOVE = 0,
    ENEMY_RUNNING_ROT = 1,
    ENEMY_RUNNING_ATTACK = 2,
};

// An action of an enemy script that lasts several frames. Begin starts it; Tick runs one
// update and counts it, and the data's Time (when not 0) finishes it after that many
// updates. A finished action does nothing more; the script deletes it at its next step.
class EnemyAction {
public:
    EnemyAction(Enemy& enemy, EnemyScriptWorld& world) : enemy_(enemy), world_(world) {}
    virtual ~EnemyAction() = default;

    EnemyAction(const EnemyAction&) = delete;
    EnemyAction& operator=(const EnemyAction&) = delete;

    void Begin(const EnemyActionData& data);
    void Tick();
    void Finish() { finished_ = true; }

    virtual int Kind() const = 0;
    virtual bool IsDone() const = 0;
    // The point the action aims at; null without one.
    virtual const Vec2* TargetPoint() const { return nullptr; }

    const EnemyActionData& Data() const { return *data_; }
    bool IsFinished() const { return finished_; }
    // Updates done so far.
    int Frames() const { return frames_; }

protected:
    virtual void Start() = 0;
    virtual void Update() = 0;

    Enemy& enemy_;
    EnemyScriptWorld& world_;
    const EnemyActionData* data_ = nullptr;

private:
    bool finished_ = false;
    int frames_ = 0;
};
