/*
 * Supplies the scalar type, truth values and numeric constants that the matrix code shares.
 */
#ifndef ZR_KAZMATH_UTILITY_H
#define ZR_KAZMATH_UTILITY_H

typedef float kmScalar;
typedef unsigned char kmBool;
typedef unsigned int kmEnum;

#define KM_TRUE 1
#define KM_FALSE 0
#define kmPI 3.141592f
/* Absolute tolerance per entry in kmMat4AreEqual; it does not scale with the size of the values. */
#define kmEpsilon 0.0001f

#endif
