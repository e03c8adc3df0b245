// Shapes with a virtual area, and a small switch over their kinds.
#include <cstdio>

namespace geometry {

enum ShapeKind { KIND_CIRCLE, KIND_SQUARE, KIND_OTHER };

class Shape {
public:
    virtual ~Shape() {}
    virtual double Area() const = 0;
    // A subclass that does not override this is reported as "other".
    virtual ShapeKind Kind() const { return KIND_OTHER; }
};

class Circle : public Shape {
public:
    explicit Circle(double r) : radius_(r) {}
    // The const must match the base signature: without it this would be a new function and Circle
    // would stay abstract.
    double Area() const { return 3.14159 * radius_ * radius_; }
    ShapeKind Kind() const { return KIND_CIRCLE; }

private:
    double radius_;
};

class Square : public Shape {
public:
    explicit Square(double side) : side_(side) {}
    double Area() const { return side_ * side_; }
    ShapeKind Kind() const { return KIND_SQUARE; }

private:
    double side_;
};

const char *KindName(ShapeKind kind)
{
    switch (kind) {
    case KIND_CIRCLE:
        return "circle";
    case KIND_SQUARE:
        return "square";
    default:
        return "other";
    }
}

}  // namespace geometry

int main()
{
    geometry::Circle c(1.5);
    geometry::Square s(2.0);
    // Pointers keep the dynamic type; an array of Shape by value is impossible because Area is
    // pure.
    const geometry::Shape *shapes[] = { &c, &s };
    for (int i = 0; i < 2; ++i) {
        // Prints "circle 7.07" (3.14159 * 2.25) and then "square 4.00".
        std::printf("%s %.2f\n", geometry::KindName(shapes[i]->Kind()), shapes[i]->Area());
    }
    return 0;
}
