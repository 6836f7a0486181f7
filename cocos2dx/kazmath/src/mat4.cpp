/*
 * Implements 4x4 matrix arithmetic on sixteen floats stored by column, so row r of column c is at
 * index c * 4 + r. Functions that produce a matrix write it through pOut and return pOut, which
 * lets calls be nested. The inverse and the perspective builder can return null instead, so check
 * those before nesting them. The builders start from the identity and then overwrite the entries
 * that differ. Multiply, inverse and transpose finish reading their operands before they write
 * pOut.
 */
#include "kazmath/mat4.h"

#include <cmath>
#include <cstring>

extern "C" {

// pMat must point to sixteen scalars in column order and must not overlap pOut, since memcpy does
// not allow overlap.
kmMat4* kmMat4Fill(kmMat4* pOut, const kmScalar* pMat)
{
    std::memcpy(pOut->mat, pMat, sizeof(kmScalar) * 16);
    return pOut;
}

kmMat4* kmMat4Identity(kmMat4* pOut)
{
    std::memset(pOut->mat, 0, sizeof(pOut->mat));
    pOut->mat[0] = pOut->mat[5] = pOut->mat[10] = pOut->mat[15] = 1.0f;
    return pOut;
}

// Compares bytes, not values: -0.0f in place of 0.0f, or a diagonal entry one rounding step away
// from 1, gives 0. Use kmMat4AreEqual where rounding has to be tolerated.
int kmMat4IsIdentity(const kmMat4* pIn)
{
    static const kmScalar identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return std::memcmp(identity, pIn->mat, sizeof(identity)) == 0;
}

kmMat4* kmMat4Assign(kmMat4* pOut, const kmMat4* pIn)
{
    // The check avoids calling memcpy with the same block as source and destination, which is
    // undefined.
    if (pOut != pIn) std::memcpy(pOut->mat, pIn->mat, sizeof(pOut->mat));
    return pOut;
}

int kmMat4AreEqual(const kmMat4* pM1, const kmMat4* pM2)
{
    if (pM1 == pM2) return KM_TRUE;
    for (int i = 0; i < 16; ++i) {
        // Entries match when they differ by less than kmEpsilon: 1.0 and 1.00005 match, 1.0 and
        // 1.001 do not. Because the test is written as a negated "inside the range", a NaN entry
        // counts as a mismatch.
        if (!(pM1->mat[i] + kmEpsilon > pM2->mat[i] && pM1->mat[i] - kmEpsilon < pM2->mat[i]))
            return KM_FALSE;
    }
    return KM_TRUE;
}

// Each result column is the sum of pM1's columns weighted by the matching column of pM2. A point
// is thus transformed by pM2 first and pM1 second. Moving by 10 times scaling by 2 takes x = 1 to
// 12, while the reverse order takes it to 22.
kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2)
{
    const kmScalar* a = pM1->mat;
    const kmScalar* b = pM2->mat;
    // The product is built aside because later columns still read all of pM1; writing straight
    // into an aliased pOut would corrupt them.
    kmScalar m[16];
    for (int col = 0; col < 4; ++col) {
        const kmScalar b0 = b[col * 4 + 0], b1 = b[col * 4 + 1], b2 = b[col * 4 + 2], b3 = b[col * 4 + 3];
        m[col * 4 + 0] = a[0] * b0 + a[4] * b1 + a[8] * b2 + a[12] * b3;
        m[col * 4 + 1] = a[1] * b0 + a[5] * b1 + a[9] * b2 + a[13] * b3;
        m[col * 4 + 2] = a[2] * b0 + a[6] * b1 + a[10] * b2 + a[14] * b3;
        m[col * 4 + 3] = a[3] * b0 + a[7] * b1 + a[11] * b2 + a[15] * b3;
    }
    std::memcpy(pOut->mat, m, sizeof(m));
    return pOut;
}

// Computes the adjugate, the transposed matrix of signed 3x3 minors, and divides it by the
// determinant. For a scaling by (2, 4, 1), inv[0] is 4 and the determinant is 8, so mat[0] becomes
// 0.5.
kmMat4* kmMat4Inverse(kmMat4* pOut, const kmMat4* pM)
{
    const kmScalar* m = pM->mat;
    kmScalar inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // The first row of the adjugate times the first column of pM gives the determinant, so the
    // minors already computed are reused.
    kmScalar det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exact zero is rejected, as when an axis is scaled by 0. A nearly singular matrix
    // passes and yields very large entries.
    if (det == 0.0f) return 0;
    // From here on det holds the reciprocal, so the loop multiplies instead of dividing sixteen
    // times.
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) pOut->mat[i] = inv[i] * det;
    return pOut;
}

// Swaps rows and columns, for example index 12 with index 3. The local array is needed when pOut
// is pIn, as a direct copy would overwrite entries not yet read.
kmMat4* kmMat4Transpose(kmMat4* pOut, const kmMat4* pIn)
{
    kmScalar m[16];
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) m[(z * 4) + x] = pIn->mat[(x * 4) + z];
    std::memcpy(pOut->mat, m, sizeof(m));
    return pOut;
}

kmMat4* kmMat4Translation(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z)
{
    kmMat4Identity(pOut);
    pOut->mat[12] = x;
    pOut->mat[13] = y;
    pOut->mat[14] = z;
    return pOut;
}

// A factor of 0 is accepted, but the result then has no inverse and kmMat4Inverse returns null for
// it.
kmMat4* kmMat4Scaling(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z)
{
    kmMat4Identity(pOut);
    pOut->mat[0] = x;
    pOut->mat[5] = y;
    pOut->mat[10] = z;
    return pOut;
}

// Takes radians, unlike kmGLRotatef, which takes degrees. A quarter turn gives c near 0 and s near
// 1, which carries (1, 0) to (0, 1): anticlockwise when y points up.
kmMat4* kmMat4RotationZ(kmMat4* pOut, kmScalar radians)
{
    kmMat4Identity(pOut);
    const kmScalar c = std::cos(radians), s = std::sin(radians);
    pOut->mat[0] = c;
    pOut->mat[1] = s;
    pOut->mat[4] = -s;
    pOut->mat[5] = c;
    return pOut;
}

// Maps the given box to -1..1 on each axis. With left 0 and right 800, mat[0] is 0.0025 and
// mat[12] is -1, so x = 0 lands on -1 and x = 800 on 1. The z scale is negative because the view
// looks along -z: z = -nearVal lands on -1. The two bounds of each pair must differ, as their
// difference is a divisor.
kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right,
                                     kmScalar bottom, kmScalar top,
                                     kmScalar nearVal, kmScalar farVal)
{
    kmMat4Identity(pOut);
    pOut->mat[0] = 2.0f / (right - left);
    pOut->mat[5] = 2.0f / (top - bottom);
    pOut->mat[10] = -2.0f / (farVal - nearVal);
    pOut->mat[12] = -((right + left) / (right - left));
    pOut->mat[13] = -((top + bottom) / (top - bottom));
    pOut->mat[14] = -((farVal + nearVal) / (farVal - nearVal));
    return pOut;
}

kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect,
                                    kmScalar zNear, kmScalar zFar)
{
    // fovY is the full vertical angle in degrees; half of it, in radians, goes into the cotangent.
    // For 90 degrees the cotangent is about 1.
    const kmScalar r = fovY / 2.0f * kmPI / 180.0f;
    const kmScalar deltaZ = zFar - zNear;
    const kmScalar s = std::sin(r);
    // These three values are divisors below. The test comes before the first write, so pOut is
    // unchanged when null is returned.
    if (deltaZ == 0 || s == 0 || aspect == 0) return 0;
    const kmScalar cotangent = std::cos(r) / s;
    kmMat4Identity(pOut);
    pOut->mat[0] = cotangent / aspect;
    pOut->mat[5] = cotangent;
    pOut->mat[10] = -(zFar + zNear) / deltaZ;
    // Together with the 0 in mat[15] this makes the output w equal to -z, so the later division by
    // w shrinks distant points. After that division z = -zNear lands on -1 and z = -zFar on 1.
    pOut->mat[11] = -1;
    pOut->mat[14] = -2 * zNear * zFar / deltaZ;
    pOut->mat[15] = 0;
    return pOut;
}

}  // extern "C"
